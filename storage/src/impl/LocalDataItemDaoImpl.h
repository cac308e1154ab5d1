#pragma once

#include "LocalDataItemDao.h"

#include <QList>
#include <QString>

class SQLiteStatementWrapper;

namespace storage_impl {

class DaoImplNeeds;

// Also guards the storage cache snapshot: while a StorageCache item is stored, triggers
// on every other table delete it at the first write.
class LocalDataItemDaoImpl : public LocalDataItemDao
{
public:
    explicit LocalDataItemDaoImpl(DaoImplNeeds *needs);

    qint64 nextLocalDataItemId() override;
    void insertOrReplaceLocalDataItem(const LocalDataItem &item) override;
    LocalDataItem findLocalDataItemByLocalDataItemId(qint64 localDataItemId) override;
    QList<LocalDataItem> selectLocalDataItemsByDataType(const LocalDataItemDataType &dataType, int limit) override;
    void deleteLocalDataItemByLocalDataItemId(qint64 localDataItemId) override;
    void deleteLocalDataItemsByDataType(const LocalDataItemDataType &dataType) override;

    QList<QString> loadAvailableTableNames();
    static QString composeTriggerName(const QString &tableName, const QString &event);
    void createTrigger(const QString &tableName, const QString &event);
    void removeTrigger(const QString &tableName, const QString &event);
    void createTriggers();
    void removeTriggers();

    static LocalDataItem fromRow(SQLiteStatementWrapper *row);

private:
    DaoImplNeeds *m_needs;
};

} // namespace storage_impl
