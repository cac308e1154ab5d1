#pragma once

#include "UsersToRoomsChart.h"
#include "prime/FlatSet.h"

namespace controller_impl {

// What the client must create, update and delete among its users, rooms and
// memberships so that its chart equals the server's.
class UsersToRoomsChartDiff
{
public:
    UsersToRoomsChartDiff(const UsersToRoomsChart &serverChart, const UsersToRoomsChart &localChart);

    QString toString() const;

    FlatSet<qint64> m_usersToCreate;
    FlatSet<qint64> m_usersToUpdate;
    FlatSet<qint64> m_usersToDelete;
    FlatSet<qint64> m_roomsToCreate;
    FlatSet<qint64> m_roomsToUpdate;
    FlatSet<qint64> m_roomsToDelete;
    UserToRoomRelationSet m_userToRoomRelationsToCreate;
    UserToRoomRelationSet m_userToRoomRelationsToUpdate;
    UserToRoomRelationSet m_userToRoomRelationsToDelete;

private:
    static void takeDiff(const EntityIdToLastModifiedMap &server, const EntityIdToLastModifiedMap &local,
                         FlatSet<qint64> *toCreate, FlatSet<qint64> *toUpdate, FlatSet<qint64> *toDelete);
    static void takeDiff(const UserToRoomRelationSet &server, const UserToRoomRelationSet &local,
                         UserToRoomRelationSet *toCreate, UserToRoomRelationSet *toUpdate,
                         UserToRoomRelationSet *toDelete);
};

} // namespace controller_impl
