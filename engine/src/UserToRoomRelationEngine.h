/*
 * Declares the abstract interface for storing and querying which users belong to which rooms.
 * Single memberships are addressed by the pair of user id and room id. Queries give either bare id
 * sets, enough when only membership matters, or the full relation objects.
 */
#pragma once

#include "UserToRoomRelation.h"
#include "UserToRoomRelationSet.h"
#include "prime/FlatSet.h"

#include <QObject>

// Memberships of users in rooms.
class UserToRoomRelationEngine : public QObject
{
public:
    explicit UserToRoomRelationEngine(QObject *parent) : QObject(parent) {}
    ~UserToRoomRelationEngine() override = default;

    virtual void createUserToRoomRelation(const UserToRoomRelation &relation) = 0;
    virtual void updateUserToRoomRelation(const UserToRoomRelation &relation) = 0;
    virtual void deleteUserToRoomRelationsByUserId(qint64 userId) = 0;
    virtual void deleteUserToRoomRelationsByRoomId(qint64 roomId) = 0;
    virtual void deleteUserToRoomRelationByUserIdAndRoomId(qint64 userId, qint64 roomId) = 0;
    virtual FlatSet<qint64> roomIdsByUserId(qint64 userId) const = 0;
    virtual FlatSet<qint64> userIdsByRoomId(qint64 roomId) const = 0;
    virtual FlatSet<qint64> userIdsByMutualRooms(qint64 userId) const = 0;
    // The result comes by value, so a missing membership has to be recognised from the returned
    // object, not from a null pointer.
    virtual UserToRoomRelation findUserToRoomRelationByUserIdAndRoomId(qint64 userId, qint64 roomId) const = 0;
    virtual UserToRoomRelationSet userToRoomRelationsByRoomIds(const FlatSet<qint64> &roomIds) const = 0;
    virtual UserToRoomRelationSet userToRoomRelationsByUserId(qint64 userId) const = 0;
    virtual UserToRoomRelationSet userToRoomRelationsByRoomId(qint64 roomId) const = 0;
    // Gives a subset of what userIdsByRoomId gives for the same room.
    virtual FlatSet<qint64> moderatorUserIdsByRoomId(qint64 roomId) const = 0;
    virtual UserToRoomRelationSet allUserToRoomRelations() const = 0;
};
