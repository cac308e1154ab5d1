/*
 * Declares a pass-through that has the clear and toString of a cache and can stand wherever a
 * LocalDataItemDao is expected.
 */
#pragma once

#include "LocalDataItemDao.h"

#include <QString>

namespace storage_cache_impl {

// Keeps nothing: every operation goes to the database.
class LocalDataItemCache : public LocalDataItemDao
{
public:
    explicit LocalDataItemCache(LocalDataItemDao *localDataItemDao);

    qint64 nextLocalDataItemId() override;
    void insertOrReplaceLocalDataItem(const LocalDataItem &item) override;
    LocalDataItem findLocalDataItemByLocalDataItemId(qint64 localDataItemId) override;
    QList<LocalDataItem> selectLocalDataItemsByDataType(const LocalDataItemDataType &dataType, int limit) override;
    void deleteLocalDataItemByLocalDataItemId(qint64 localDataItemId) override;
    void deleteLocalDataItemsByDataType(const LocalDataItemDataType &dataType) override;

    // Has no work to do, as no state is held that could go stale.
    void clear() {}
    QString toString() const;

private:
    // Not owned; must outlive this object.
    LocalDataItemDao *m_localDataItemDao;
};

} // namespace storage_cache_impl
