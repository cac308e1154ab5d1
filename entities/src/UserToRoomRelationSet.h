/*
 * Plugs UserToRoomRelation into the generic EntitySet with a two-part key. Lookup and removal of
 * one pair use that key through the base class, while operations on a single user or room are
 * written for this set.
 */
#pragma once

#include "EntitySet.h"
#include "UserToRoomRelation.h"

#include "prime/FlatSet.h"

#include <QList>
#include <QMap>
#include <QString>

#include <utility>

// Pairs compare by user id first, so (1, 20) comes before (2, 10) and a user's relations are
// adjacent. userIds() counts on this order; swapping the parts would break it.
template <>
struct EntityPrimaryKey<UserToRoomRelation>
{
    static std::pair<long long, long long> of(const UserToRoomRelation &relation)
    {
        return {relation.userId(), relation.roomId()};
    }
};

// Relations ascending by (user id, room id), one per pair.
class UserToRoomRelationSet : public EntitySet<UserToRoomRelation>
{
public:
    UserToRoomRelationSet() = default;
    explicit UserToRoomRelationSet(const QList<UserToRoomRelation> &relations)
        : EntitySet<UserToRoomRelation>(relations)
    {
    }

    UserToRoomRelation findByUserIdAndRoomId(qint64 userId, qint64 roomId) const
    {
        return findByPrimaryKey({userId, roomId});
    }
    void removeByUserIdAndRoomId(qint64 userId, qint64 roomId) { removeByPrimaryKey({userId, roomId}); }
    void removeAllByRoomId(qint64 roomId);
    void removeAllByUserId(qint64 userId);

    UserToRoomRelationSet selectByRoomId(qint64 roomId) const;
    FlatSet<qint64> roomIds() const;
    FlatSet<qint64> userIds() const;
    QMap<qint64, FlatSet<qint64>> roomIdToUserIdsMap() const;

    QString toString() const;
};
