/*
 * Compares the server's chart with the local one and sorts the differences in users, rooms and
 * relations into sets to create, update and delete. The constructor does all the work through two
 * overloads of takeDiff(), each walking two ordered sequences side by side once. What only the
 * server has is to be created, what only the local side has is to be deleted, and what both have
 * with different contents is to be updated.
 */
#include "impl/UsersToRoomsChartDiff.h"

#include "prime/ToStringHelper.h"

namespace controller_impl {

UsersToRoomsChartDiff::UsersToRoomsChartDiff(const UsersToRoomsChart &serverChart,
                                             const UsersToRoomsChart &localChart)
{
    // The argument order carries the meaning: with server and local swapped, creations would
    // become deletions.
    takeDiff(serverChart.userIdToLastModifiedPairs(), localChart.userIdToLastModifiedPairs(), &m_usersToCreate,
             &m_usersToUpdate, &m_usersToDelete);
    takeDiff(serverChart.roomIdToLastModifiedPairs(), localChart.roomIdToLastModifiedPairs(), &m_roomsToCreate,
             &m_roomsToUpdate, &m_roomsToDelete);
    takeDiff(serverChart.userToRoomRelations(), localChart.userToRoomRelations(), &m_userToRoomRelationsToCreate,
             &m_userToRoomRelationsToUpdate, &m_userToRoomRelationsToDelete);
}

void UsersToRoomsChartDiff::takeDiff(const EntityIdToLastModifiedMap &server, const EntityIdToLastModifiedMap &local,
                                     FlatSet<qint64> *toCreate, FlatSet<qint64> *toUpdate,
                                     FlatSet<qint64> *toDelete)
{
    QList<qint64> created, updated, deleted;
    auto s = server.cbegin();
    auto l = local.cbegin();
    while (s != server.cend() || l != local.cend()) {
        // Relies on ascending keys in both maps. With server {1:10, 2:20, 4:40} and local {2:25,
        // 3:30}, 1 is created, 2 is updated because 20 differs from 25, 3 is deleted, and 4 is
        // created once the local side has run out.
        if (l == local.cend() || (s != server.cend() && s.key() < l.key())) {
            created.append(s.key());
            ++s;
        } else if (s == server.cend() || l.key() < s.key()) {
            deleted.append(l.key());
            ++l;
        } else {
            // Any difference counts, even a local time later than the server's, because the
            // server's state wins.
            if (s.value() != l.value())
                updated.append(s.key());
            ++s;
            ++l;
        }
    }
    *toCreate = FlatSet<qint64>(created);
    *toUpdate = FlatSet<qint64>(updated);
    *toDelete = FlatSet<qint64>(deleted);
}

void UsersToRoomsChartDiff::takeDiff(const UserToRoomRelationSet &server, const UserToRoomRelationSet &local,
                                     UserToRoomRelationSet *toCreate, UserToRoomRelationSet *toUpdate,
                                     UserToRoomRelationSet *toDelete)
{
    QList<UserToRoomRelation> created, updated, deleted;
    const QList<UserToRoomRelation> &s = server.list();
    const QList<UserToRoomRelation> &l = local.list();
    qsizetype i = 0, j = 0;
    // Both lists must be in the order of this key, user id first and then room id, so (1, 9) comes
    // before (2, 3). In an unordered list, one relation could end up as both created and deleted.
    const auto key = [](const UserToRoomRelation &r) { return std::make_pair(r.userId(), r.roomId()); };
    while (i < s.size() || j < l.size()) {
        // The size tests come before at(), so a list that has run out is not read past its end.
        if (j >= l.size() || (i < s.size() && key(s.at(i)) < key(l.at(j)))) {
            created.append(s.at(i++));
        } else if (i >= s.size() || key(l.at(j)) < key(s.at(i))) {
            deleted.append(l.at(j++));
        } else {
            // The ids are equal here, so a difference lies in the other contents; the server's
            // relation is kept because it holds the values to store.
            if (s.at(i) != l.at(j))
                updated.append(s.at(i));
            ++i;
            ++j;
        }
    }
    *toCreate = UserToRoomRelationSet(created);
    *toUpdate = UserToRoomRelationSet(updated);
    *toDelete = UserToRoomRelationSet(deleted);
}

QString UsersToRoomsChartDiff::toString() const
{
    ToStringHelper helper(QStringLiteral("UsersToRoomsChartDiff"), QString());
    helper.append(QStringLiteral("m_usersToCreate"), m_usersToCreate.values());
    helper.append(QStringLiteral("m_usersToUpdate"), m_usersToUpdate.values());
    helper.append(QStringLiteral("m_usersToDelete"), m_usersToDelete.values());
    helper.append(QStringLiteral("m_roomsToCreate"), m_roomsToCreate.values());
    helper.append(QStringLiteral("m_roomsToUpdate"), m_roomsToUpdate.values());
    helper.append(QStringLiteral("m_roomsToDelete"), m_roomsToDelete.values());
    helper.append(QStringLiteral("m_userToRoomRelationsToCreate.toString()"), m_userToRoomRelationsToCreate.toString());
    helper.append(QStringLiteral("m_userToRoomRelationsToUpdate.toString()"), m_userToRoomRelationsToUpdate.toString());
    helper.append(QStringLiteral("m_userToRoomRelationsToDelete.toString()"), m_userToRoomRelationsToDelete.toString());
    return helper.toString();
}

} // namespace controller_impl
