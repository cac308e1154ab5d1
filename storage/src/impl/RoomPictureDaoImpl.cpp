/*
 * Keeps at most one picture per room in ROOM_PICTURE, whose primary key is the room id. The
 * constructor creates the table if needed, and the statements are then filled by position. A whole
 * picture is read through fromRow, while the time and count queries fetch a single number and the
 * checksum is left to picturesChecksum.
 */
#include "impl/RoomPictureDaoImpl.h"

#include "impl/DaoImplNeeds.h"
#include "impl/PictureChecksum.h"
#include "sqlite/SQLiteStatementWrapper.h"

namespace storage_impl {

RoomPictureDaoImpl::RoomPictureDaoImpl(DaoImplNeeds *needs)
    : m_needs(needs)
{
    // The foreign key ties a picture to an existing room, but SQLite checks it only while foreign
    // key enforcement is switched on for the connection.
    m_needs->execSqlQuery("CREATE TABLE IF NOT EXISTS ROOM_PICTURE (ROOM_ID INTEGER PRIMARY KEY, IMAGE_DATA BLOB, "
                          "PROPERTIES BLOB, CREATED_UTC_MILLIS INTEGER NOT NULL, LAST_MODIFIED_UTC_MILLIS INTEGER NOT "
                          "NULL, FOREIGN KEY (ROOM_ID) REFERENCES ROOM (ROOM_ID))");
}

void RoomPictureDaoImpl::insertOrReplaceRoomPicture(const RoomPicture &roomPicture)
{
    // A picture already stored for the room is replaced as a whole row, not merged with the new
    // one.
    SQLiteStatementWrapper statement(
        m_needs->preparedStatement("INSERT OR REPLACE INTO ROOM_PICTURE (ROOM_ID, IMAGE_DATA, PROPERTIES, "
                                   "CREATED_UTC_MILLIS, LAST_MODIFIED_UTC_MILLIS) VALUES (?, ?, ?, ?, ?)"));
    statement.bind(qint64(roomPicture.roomId()))
        .bind(roomPicture.imageData())
        .bind(RoomPictureProperties().toByteArray())
        .bind(qint64(roomPicture.createdUtcMillis()))
        .bind(qint64(roomPicture.lastModifiedUtcMillis()));
    statement.exec();
}

void RoomPictureDaoImpl::deleteRoomPictureByRoomId(qint64 roomId)
{
    SQLiteStatementWrapper statement(m_needs->preparedStatement("DELETE FROM ROOM_PICTURE WHERE ROOM_ID = ?"));
    statement.bind(roomId);
    statement.exec();
}

RoomPicture RoomPictureDaoImpl::findRoomPictureByRoomId(qint64 roomId)
{
    SQLiteStatementWrapper statement(m_needs->preparedStatement("SELECT * FROM ROOM_PICTURE WHERE ROOM_ID = ?"));
    statement.bind(roomId);
    return statement.nextRow() ? fromRow(&statement) : RoomPicture();
}

QByteArray RoomPictureDaoImpl::roomPicturesChecksumByRoomIds(const FlatSet<qint64> &roomIds)
{
    // The helper is not tied to this table, so it is told the table and the key column by name.
    return picturesChecksum(m_needs->database(), QStringLiteral("ROOM_PICTURE"), QStringLiteral("ROOM_ID"), roomIds);
}

qint64 RoomPictureDaoImpl::roomPictureLastModifiedUtcMillisByRoomId(qint64 roomId)
{
    SQLiteStatementWrapper statement(
        m_needs->preparedStatement("SELECT LAST_MODIFIED_UTC_MILLIS FROM ROOM_PICTURE WHERE ROOM_ID = ?"));
    statement.bind(roomId);
    // -1 stands for a room without a picture; the column is NOT NULL, so a stored picture yields
    // its own time.
    return statement.nextRow() ? statement.nextInt64() : -1;
}

qint64 RoomPictureDaoImpl::roomPictureCount()
{
    SQLiteStatementWrapper statement(m_needs->preparedStatement("SELECT COUNT (*) FROM ROOM_PICTURE"));
    // COUNT gives one row even for an empty table, with 0 in it, and the fallback agrees with
    // that.
    return statement.nextRow() ? statement.nextInt64() : 0;
}

// Reads the columns in CREATE TABLE order, as SELECT * returns them; nextRow() must have returned
// true before.
RoomPicture RoomPictureDaoImpl::fromRow(SQLiteStatementWrapper *row)
{
    const qint64 roomId = row->nextInt64();
    const QByteArray imageData = row->nextByteArray();
    const RoomPictureProperties properties = RoomPictureProperties::fromByteArray(row->nextByteArray());
    const qint64 createdUtcMillis = row->nextInt64();
    const qint64 lastModifiedUtcMillis = row->nextInt64();
    return RoomPicture(roomId, imageData, properties, createdUtcMillis, lastModifiedUtcMillis);
}

} // namespace storage_impl
