#pragma once

#include "UserToRoomRelationSet.h"

#include "prime/FlatSet.h"

#include <QHash>
#include <QString>

// All relations plus two indexes: the relations of each user and of each room.
class UserToRoomRelationBundle
{
public:
    UserToRoomRelationBundle() = default;
    explicit UserToRoomRelationBundle(const UserToRoomRelationSet &all);

    const UserToRoomRelationSet &all() const { return m_all; }

    void insert(const UserToRoomRelation &relation);
    void removeByUserIdAndRoomId(qint64 userId, qint64 roomId);

    UserToRoomRelationSet selectByUserId(qint64 userId) const { return m_byUserId.value(userId); }
    UserToRoomRelationSet selectByRoomId(qint64 roomId) const { return m_byRoomId.value(roomId); }
    UserToRoomRelationSet selectByRoomIds(const FlatSet<qint64> &roomIds) const;

    void clear();
    // Whether every relation is in both indexes and the indexes hold nothing else.
    bool assertConsistency() const;

    QString toString() const;

private:
    UserToRoomRelationSet m_all;
    QHash<qint64, UserToRoomRelationSet> m_byUserId;
    QHash<qint64, UserToRoomRelationSet> m_byRoomId;
};
