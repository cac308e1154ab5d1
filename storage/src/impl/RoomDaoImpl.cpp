/*
 * Maps Room objects to rows of the ROOM table and back. Constructing the object creates the table
 * if needed, the writing methods bind values to prepared statements by position, and both finding
 * one room and selecting all build their results through fromRow. New ids come from the entity id
 * counter, not from the table.
 */
#include "impl/RoomDaoImpl.h"

#include "impl/DaoImplNeeds.h"
#include "impl/EntityIdCounterDaoImpl.h"
#include "sqlite/SQLiteStatementWrapper.h"

namespace storage_impl {

RoomDaoImpl::RoomDaoImpl(DaoImplNeeds *needs)
    : m_needs(needs)
{
    m_needs->execSqlQuery("CREATE TABLE IF NOT EXISTS ROOM (ROOM_ID INTEGER PRIMARY KEY, ROOM_TYPE INTEGER NOT NULL, "
                          "ROOM_NAME TEXT, PROPERTIES BLOB, CREATED_UTC_MILLIS INTEGER NOT NULL, "
                          "LAST_MODIFIED_UTC_MILLIS INTEGER NOT NULL)");
}

qint64 RoomDaoImpl::nextRoomId()
{
    return m_needs->entityIdCounterDao()->nextEntityId(EntityType::Room);
}

void RoomDaoImpl::insertOrReplaceRoom(const Room &room)
{
    SQLiteStatementWrapper statement(
        m_needs->preparedStatement("INSERT OR REPLACE INTO ROOM (ROOM_ID, ROOM_TYPE, ROOM_NAME, PROPERTIES, "
                                   "CREATED_UTC_MILLIS, LAST_MODIFIED_UTC_MILLIS) VALUES (?, ?, ?, ?, ?, ?)"));
    // The binds follow the column list of the INSERT, since each one fills the next question mark;
    // a swapped pair would store values in the wrong columns.
    statement.bind(qint64(room.roomId()))
        .bind(int(room.roomType().value()))
        .bind(room.roomName())
        .bind(room.properties().toByteArray())
        .bind(qint64(room.createdUtcMillis()))
        .bind(qint64(room.lastModifiedUtcMillis()));
    statement.exec();
}

Room RoomDaoImpl::findRoomByRoomId(qint64 roomId)
{
    SQLiteStatementWrapper statement(m_needs->preparedStatement("SELECT * FROM ROOM WHERE ROOM_ID = ?"));
    statement.bind(roomId);
    // An unknown id gives a default-constructed Room, not an error.
    return statement.nextRow() ? fromRow(&statement) : Room();
}

RoomSet RoomDaoImpl::selectAllRooms()
{
    SQLiteStatementWrapper statement(m_needs->preparedStatement("SELECT * FROM ROOM ORDER BY ROOM_ID ASC"));
    RoomSet rooms;
    while (statement.nextRow())
        rooms.insert(fromRow(&statement));
    return rooms;
}

void RoomDaoImpl::deleteRoomByRoomId(qint64 roomId)
{
    SQLiteStatementWrapper statement(m_needs->preparedStatement("DELETE FROM ROOM WHERE ROOM_ID = ?"));
    statement.bind(roomId);
    statement.exec();
}

// Expects a row that nextRow() has stepped to, with all six columns in table order, as SELECT *
// yields them. Each read moves one column on, so the reads cannot be reordered without changing
// the table.
Room RoomDaoImpl::fromRow(SQLiteStatementWrapper *row)
{
    const qint64 roomId = row->nextInt64();
    const RoomType roomType = RoomType::fromInt(row->nextInt32());
    const QString roomName = row->nextString();
    const RoomProperties properties = RoomProperties::fromByteArray(row->nextByteArray());
    const qint64 createdUtcMillis = row->nextInt64();
    const qint64 lastModifiedUtcMillis = row->nextInt64();
    return Room(roomId, roomType, roomName, properties, createdUtcMillis, lastModifiedUtcMillis);
}

} // namespace storage_impl
