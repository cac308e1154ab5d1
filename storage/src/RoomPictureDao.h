#pragma once

#include "RoomPicture.h"
#include "prime/FlatSet.h"

#include <QByteArray>

class RoomPictureDao
{
public:
    virtual ~RoomPictureDao() {}

    virtual void insertOrReplaceRoomPicture(const RoomPicture &roomPicture) = 0;
    virtual void deleteRoomPictureByRoomId(qint64 roomId) = 0;
    virtual RoomPicture findRoomPictureByRoomId(qint64 roomId) = 0;
    // SHA-1 over (room id, last modified) of the pictures that exist, as little-endian
    // 64-bit pairs in ascending room id.
    virtual QByteArray roomPicturesChecksumByRoomIds(const FlatSet<qint64> &roomIds) = 0;
    // -1 when the room has no picture.
    virtual qint64 roomPictureLastModifiedUtcMillisByRoomId(qint64 roomId) = 0;
    virtual qint64 roomPictureCount() = 0;
};
