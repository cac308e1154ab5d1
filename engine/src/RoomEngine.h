/*
 * An abstract interface to the rooms, with every operation left to an implementation. Lookups are
 * const, while id allocation and changes are not, so a const pointer gives read access only.
 */
#pragma once

#include "Room.h"
#include "RoomSet.h"
#include "RoomType.h"
#include "UserToRoomRelationSet.h"
#include "prime/FlatSet.h"
#include "time_util/TimeRange.h"

#include <QObject>

// Rooms with their first memberships, private rooms of two users, the deletion of a
// room with everything in it and the clearing of its history.
class RoomEngine : public QObject
{
public:
    // A parent, when given, deletes this object under Qt's ownership rules.
    explicit RoomEngine(QObject *parent) : QObject(parent) {}
    ~RoomEngine() override = default;

    // Not const, because handing out an id may change the engine's state.
    virtual qint64 nextRoomId() = 0;
    virtual void createRoom(const Room &room, const UserToRoomRelationSet &userToRoomRelations) = 0;
    virtual void createPrivateRoom(qint64 firstUserId, qint64 secondUserId) = 0;
    virtual void updateRoom(const Room &room) = 0;
    virtual void deleteRoomByRoomId(qint64 roomId) = 0;
    virtual void clearChatHistory(qint64 roomId, const TimeRange &timeRange) = 0;
    // Test the result with isNull() before using it, as PermissionUtil does before it reads the
    // room type.
    virtual Room findRoomByRoomId(qint64 roomId) const = 0;
    virtual Room findPrivateRoomByUserIds(qint64 firstUserId, qint64 secondUserId) const = 0;
    virtual RoomSet roomsByRoomIds(const FlatSet<qint64> &roomIds) const = 0;
    virtual RoomSet roomsByUserId(qint64 userId) const = 0;
    virtual RoomSet roomsByUserIdAndRoomType(qint64 userId, const RoomType &roomType) const = 0;
    virtual FlatSet<qint64> roomIdsByUserIdAndRoomType(qint64 userId, const RoomType &roomType) const = 0;
    virtual RoomSet allRooms() const = 0;
    virtual bool isUserInRoom(qint64 userId, qint64 roomId) const = 0;
};
