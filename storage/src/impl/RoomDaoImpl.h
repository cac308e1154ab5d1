/*
 * Declares the RoomDao that works on the ROOM table through DaoImplNeeds.
 */
#pragma once

#include "RoomDao.h"

class SQLiteStatementWrapper;

namespace storage_impl {

class DaoImplNeeds;

class RoomDaoImpl : public RoomDao
{
public:
    explicit RoomDaoImpl(DaoImplNeeds *needs);

    qint64 nextRoomId() override;
    void insertOrReplaceRoom(const Room &room) override;
    Room findRoomByRoomId(qint64 roomId) override;
    RoomSet selectAllRooms() override;
    void deleteRoomByRoomId(qint64 roomId) override;

    // Needs no object, as the row supplies all the values; the caller must have stepped to a row
    // first.
    static Room fromRow(SQLiteStatementWrapper *row);

private:
    DaoImplNeeds *m_needs;
};

} // namespace storage_impl
