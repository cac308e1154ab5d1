/*
 * Groups a target user's id, last-modified maps for users and for rooms, and a set of relations
 * into one value. There are no setters, so a chart changes only when it is assigned as a whole.
 * The accessors return references into the chart, which are valid no longer than the chart itself.
 */
#pragma once

#include "EntityIdToLastModifiedMap.h"
#include "UserToRoomRelationSet.h"

#include <QByteArray>
#include <QString>

// What one user can see of users, rooms and memberships; client and server compare its checksum.
class UsersToRoomsChart
{
public:
    UsersToRoomsChart() = default;
    UsersToRoomsChart(qint64 targetUserId, const EntityIdToLastModifiedMap &userIdToLastModifiedPairs,
                      const EntityIdToLastModifiedMap &roomIdToLastModifiedPairs,
                      const UserToRoomRelationSet &userToRoomRelations);

    bool isNull() const { return m_isNull; }
    qint64 targetUserId() const { return m_targetUserId; }
    const EntityIdToLastModifiedMap &userIdToLastModifiedPairs() const { return m_userIdToLastModifiedPairs; }
    const EntityIdToLastModifiedMap &roomIdToLastModifiedPairs() const { return m_roomIdToLastModifiedPairs; }
    const UserToRoomRelationSet &userToRoomRelations() const { return m_userToRoomRelations; }

    // SHA-1 over the chart's bytes; 20 bytes.
    QByteArray checksum() const;

    QString toString() const;
    QString toDetailedString() const;

private:
    // Tells a default-constructed chart apart from a real one that happens to have empty maps and
    // no relations.
    bool m_isNull = true;
    qint64 m_targetUserId = 0;
    EntityIdToLastModifiedMap m_userIdToLastModifiedPairs;
    EntityIdToLastModifiedMap m_roomIdToLastModifiedPairs;
    UserToRoomRelationSet m_userToRoomRelations;
};
