#pragma once

#include "RoomDao.h"

#include <QString>

#include <memory>

namespace storage_cache_impl {

// Keeps the whole ROOM table in memory after its first use.
class RoomCache : public RoomDao
{
public:
    explicit RoomCache(RoomDao *roomDao);
    ~RoomCache() override;

    qint64 nextRoomId() override;
    void insertOrReplaceRoom(const Room &room) override;
    Room findRoomByRoomId(qint64 roomId) override;
    RoomSet selectAllRooms() override;
    void deleteRoomByRoomId(qint64 roomId) override;

    void clear();
    QString toString() const;

private:
    RoomSet &roomSet();

    RoomDao *m_roomDao;
    std::unique_ptr<RoomSet> m_roomSetPtr;
};

} // namespace storage_cache_impl
