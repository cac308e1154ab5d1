/*
 * Declares the database-backed RoomPictureDao, which reaches its table through the DaoImplNeeds it
 * is given.
 */
#pragma once

#include "RoomPictureDao.h"

class SQLiteStatementWrapper;

namespace storage_impl {

class DaoImplNeeds;

class RoomPictureDaoImpl : public RoomPictureDao
{
public:
    explicit RoomPictureDaoImpl(DaoImplNeeds *needs);

    void insertOrReplaceRoomPicture(const RoomPicture &roomPicture) override;
    void deleteRoomPictureByRoomId(qint64 roomId) override;
    RoomPicture findRoomPictureByRoomId(qint64 roomId) override;
    QByteArray roomPicturesChecksumByRoomIds(const FlatSet<qint64> &roomIds) override;
    qint64 roomPictureLastModifiedUtcMillisByRoomId(qint64 roomId) override;
    qint64 roomPictureCount() override;

    // Reads five columns in table order, so the query behind the row must select all of them.
    static RoomPicture fromRow(SQLiteStatementWrapper *row);

private:
    // Not owned; the methods use it on every call, so it must outlive this object.
    DaoImplNeeds *m_needs;
};

} // namespace storage_impl
