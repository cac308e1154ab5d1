/*
 * Declares a pass-through stage with the interface of RoomPictureDao, so that callers use it just
 * like the DAO it wraps.
 */
#pragma once

#include "RoomPictureDao.h"

#include <QString>

namespace storage_cache_impl {

// Keeps nothing: every operation goes to the database.
class RoomPictureCache : public RoomPictureDao
{
public:
    explicit RoomPictureCache(RoomPictureDao *roomPictureDao);

    void insertOrReplaceRoomPicture(const RoomPicture &roomPicture) override;
    void deleteRoomPictureByRoomId(qint64 roomId) override;
    RoomPicture findRoomPictureByRoomId(qint64 roomId) override;
    QByteArray roomPicturesChecksumByRoomIds(const FlatSet<qint64> &roomIds) override;
    qint64 roomPictureLastModifiedUtcMillisByRoomId(qint64 roomId) override;
    qint64 roomPictureCount() override;

    // Empty but needed: StorageCacheImpl calls clear() on its caches without telling them apart.
    void clear() {}
    QString toString() const;

private:
    // Not owned, so it must outlive this object.
    RoomPictureDao *m_roomPictureDao;
};

} // namespace storage_cache_impl
