#pragma once

#include "Room.h"
#include "RoomSet.h"

class RoomDao
{
public:
    virtual ~RoomDao() {}

    virtual qint64 nextRoomId() = 0;
    virtual void insertOrReplaceRoom(const Room &room) = 0;
    // The null Room when there is no such row.
    virtual Room findRoomByRoomId(qint64 roomId) = 0;
    virtual RoomSet selectAllRooms() = 0;
    virtual void deleteRoomByRoomId(qint64 roomId) = 0;
};
