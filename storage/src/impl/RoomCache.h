#pragma once

#include "RoomDao.h"

#include <QString>

#include <functional>
#include <memory>

namespace storage_cache_impl {

// Keeps the whole ROOM table in memory after its first use.
class RoomCache : public RoomDao
{
public:
    // Told with the room id after a write that stored a room the table did not hold.
    using RoomCreatedHandler = std::function<void(qint64 roomId)>;

    explicit RoomCache(RoomDao *roomDao);
    ~RoomCache() override;

    qint64 nextRoomId() override;
    void insertOrReplaceRoom(const Room &room) override;
    Room findRoomByRoomId(qint64 roomId) override;
    RoomSet selectAllRooms() override;
    void deleteRoomByRoomId(qint64 roomId) override;

    void setRoomCreatedHandler(RoomCreatedHandler handler) { m_roomCreated = std::move(handler); }

    void clear();
    QString toString() const;

private:
    RoomSet &roomSet();

    RoomDao *m_roomDao;
    std::unique_ptr<RoomSet> m_roomSetPtr;
    RoomCreatedHandler m_roomCreated;
};

} // namespace storage_cache_impl
