/*
 * Value type that ties a user id to a room id and carries the member's settings. It has no
 * setters, so a change of settings means building a new relation and storing it in place of the
 * old one.
 */
#pragma once

#include "UserToRoomRelationProperties.h"

#include <QString>

// A user's membership in a room with the member's settings; keyed by (user id, room id).
class UserToRoomRelation
{
public:
    UserToRoomRelation() = default;
    UserToRoomRelation(qint64 userId, qint64 roomId, const UserToRoomRelationProperties &properties);

    bool isNull() const { return m_isNull; }
    qint64 userId() const { return m_userId; }
    qint64 roomId() const { return m_roomId; }
    const UserToRoomRelationProperties &properties() const { return m_properties; }

    bool operator==(const UserToRoomRelation &other) const;
    bool operator!=(const UserToRoomRelation &other) const { return !(*this == other); }
    // Compares the key only: two relations of user 1 in room 10 match here even if one is pinned,
    // while operator== tells them apart.
    bool isSameEntities(const UserToRoomRelation &other) const
    {
        return m_userId == other.m_userId && m_roomId == other.m_roomId;
    }

    size_t hashCode(size_t seed) const;

    QString toString() const;

private:
    bool m_isNull = true;
    qint64 m_userId = 0;
    qint64 m_roomId = 0;
    UserToRoomRelationProperties m_properties;
};

// Found by argument-dependent lookup when a relation is a key in QHash or QSet.
inline size_t qHash(const UserToRoomRelation &relation, size_t seed = 0)
{
    return relation.hashCode(seed);
}
