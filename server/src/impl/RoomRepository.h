#pragma once

#include "Room.h"
#include "RoomSet.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationSet.h"
#include "impl/DatabaseConnection.h"
#include "prime/FlatSet.h"

#include <QList>
#include <QString>

#include <utility>

namespace ombrix_server_impl {

// Rooms and memberships. Every change of a room moves its last-modified time on (at
// least by one), so that clients fetch it again; a deleted room's id is never given again.
class RoomRepository : public DatabaseRepository
{
public:
    qint64 addRoom(const QString &name, qint64 createdUtcInMillis, RoomType type = RoomType::Public);
    bool addMembership(qint64 userId, qint64 roomId, bool isModerator);
    bool isMember(qint64 userId, qint64 roomId);
    QList<qint64> roomMemberIds(qint64 roomId);

    Room findRoom(qint64 roomId);
    RoomSet roomsByIds(const FlatSet<qint64> &roomIds);
    // The private room of the two users; a null room when there is none.
    Room findPrivateRoom(qint64 firstUserId, qint64 secondUserId);
    // The room's new id with the members given (user id to moderator flag); -1 on failure.
    qint64 createRoom(RoomType type, const QString &name, const RoomProperties &properties,
                      const QList<std::pair<qint64, bool>> &members, qint64 nowUtcInMillis);
    bool renameRoom(qint64 roomId, const QString &name, qint64 nowUtcInMillis);
    bool setRoomProperties(qint64 roomId, const RoomProperties &properties, qint64 nowUtcInMillis);
    // With its memberships, text messages, attachments and picture (not the files).
    bool deleteRoom(qint64 roomId);

    FlatSet<qint64> roomIdsOfUser(qint64 userId);
    // Members of the rooms and authors of their messages.
    FlatSet<qint64> userIdsMetInRooms(const FlatSet<qint64> &roomIds);
    FlatSet<qint64> userIdsSharingRoomsWith(qint64 userId);
    UserToRoomRelationSet relationsOfRooms(const FlatSet<qint64> &roomIds);
    // The null relation when the user is not a member.
    UserToRoomRelation findRelation(qint64 userId, qint64 roomId);
    // The moderator flag goes with the properties.
    bool setRelationProperties(qint64 userId, qint64 roomId, const UserToRoomRelationProperties &properties);
    bool removeMembership(qint64 userId, qint64 roomId);
    // Makes the new user a member of every group chat that takes new users
    // automatically; the ids of those rooms.
    FlatSet<qint64> joinAutoAddRooms(qint64 userId);

protected:
    using DatabaseRepository::DatabaseRepository;
};

} // namespace ombrix_server_impl
