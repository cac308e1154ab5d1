#pragma once

#include "UserToRoomRelation.h"
#include "UserToRoomRelationSet.h"
#include "prime/FlatSet.h"

class UserToRoomRelationDao
{
public:
    virtual ~UserToRoomRelationDao() {}

    virtual void insertOrReplaceUserToRoomRelation(const UserToRoomRelation &relation) = 0;
    virtual void deleteUserToRoomRelationByUserIdAndRoomId(qint64 userId, qint64 roomId) = 0;
    virtual UserToRoomRelationSet selectUserToRoomRelationsByUserId(qint64 userId) = 0;
    virtual UserToRoomRelationSet selectUserToRoomRelationsByRoomId(qint64 roomId) = 0;
    virtual UserToRoomRelationSet selectUserToRoomRelationsByRoomIds(const FlatSet<qint64> &roomIds) = 0;
    virtual UserToRoomRelationSet selectAllUserToRoomRelations() = 0;
    // The null relation when there is no such pair.
    virtual UserToRoomRelation findUserToRoomRelationByUserIdAndRoomId(qint64 userId, qint64 roomId) = 0;
    // The members of every room the user belongs to, the user included; the user alone
    // when he belongs to no room.
    virtual FlatSet<qint64> userIdsByMutualRooms(qint64 userId) = 0;
};
