/*
 * An abstract interface to room pictures, addressed by room id, in which creating and replacing
 * share one operation, so a caller need not find out first whether a picture exists.
 */
#pragma once

#include "RoomPicture.h"
#include "RoomPictureProperties.h"
#include "prime/FlatSet.h"

#include <QByteArray>
#include <QObject>

// Rooms' pictures.
class RoomPictureEngine : public QObject
{
public:
    explicit RoomPictureEngine(QObject *parent) : QObject(parent) {}
    ~RoomPictureEngine() override = default;

    virtual void createOrUpdateRoomPicture(qint64 roomId, const QByteArray &imageData,
                                           const RoomPictureProperties &properties) = 0;
    virtual void createOrUpdateRoomPicture(const RoomPicture &roomPicture) = 0;
    virtual void deleteRoomPictureByRoomId(qint64 roomId) = 0;
    virtual RoomPicture findRoomPictureByRoomId(qint64 roomId) const = 0;
    // Returns a single byte array for the whole set of rooms, so it cannot tell which room
    // differs.
    virtual QByteArray roomPicturesChecksumByRoomIds(const FlatSet<qint64> &roomIds) const = 0;
    virtual qint64 roomPictureLastModifiedUtcMillisByRoomId(qint64 roomId) const = 0;
    virtual qint64 roomPictureCount() const = 0;
};
