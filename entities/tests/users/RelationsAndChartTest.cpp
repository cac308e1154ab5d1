/*
 * Checks the links between users and rooms from the smallest piece upwards. A relation carries two
 * ids and a property bag, a set orders relations by user id and then room id, a bundle answers
 * lookups by user and by room over such a set, and a chart folds users, rooms and relations into
 * one checksum. The helpers build relations whose properties are default unless given, so a test
 * spells out what it is about. After changes to the bundle its own consistency check runs again,
 * because both lookups have to follow the full set.
 */
#include "UserToRoomRelationBundle.h"
#include "UsersToRoomsChart.h"
#include "serialization/ArgMap.h"
#include "testkit/LogCapture.h"

#include <gtest/gtest.h>

namespace {

UserToRoomRelationProperties props(bool isModerator = false, bool isPinned = false)
{
    UserToRoomRelationProperties properties;
    properties.setModerator(isModerator);
    properties.setPinned(isPinned);
    return properties;
}

UserToRoomRelation rel(qint64 userId, qint64 roomId, const UserToRoomRelationProperties &properties = props())
{
    return UserToRoomRelation(userId, roomId, properties);
}

// Reduces a set to its id pairs in iteration order. Comparing the result checks order as well as
// content, but differences in properties go unnoticed, so those need their own checks.
QList<QPair<qint64, qint64>> keysOf(const UserToRoomRelationSet &set)
{
    QList<QPair<qint64, qint64>> keys;
    for (const UserToRoomRelation &relation : set)
        keys.append({relation.userId(), relation.roomId()});
    return keys;
}

using Keys = QList<QPair<qint64, qint64>>;

TEST(UserToRoomRelationProperties, BagRoundTripAndDefaults)
{
    const UserToRoomRelationProperties defaults;
    ArgMap map;
    ASSERT_TRUE(ArgMap::fromByteArray(defaults.toByteArray(), &map));
    // Default values are written too, so the bag has five entries even when nothing was set. The
    // permissions sit under key 5 as nested bytes in their own format.
    EXPECT_EQ(map.size(), 5);
    EXPECT_EQ(map.getByteArray(5, {}), RoomPermissions().toByteArray());
    EXPECT_EQ(UserToRoomRelationProperties::fromByteArray(defaults.toByteArray()), defaults);

    // Values that differ from the defaults are needed here: a field lost while writing or reading
    // would still compare equal in the default round trip above.
    UserToRoomRelationProperties changed = props(true, true);
    changed.setNotificationsMuted(true);
    RoomPermissions permissions;
    permissions.setState(RoomPermissionKey(RoomPermissionKey::Value(12)), PermissionState::Denied);
    changed.setPersonalRoomPermissions(permissions);
    EXPECT_EQ(UserToRoomRelationProperties::fromByteArray(changed.toByteArray()), changed);

    // With key 1 alone in the bag, the moderator flag is read and the absent pinned flag takes its
    // default.
    ArgMap withoutPinned;
    withoutPinned.insertBool(1, true);
    const UserToRoomRelationProperties read = UserToRoomRelationProperties::fromByteArray(withoutPinned.toByteArray());
    EXPECT_TRUE(read.isModerator());
    EXPECT_FALSE(read.isPinned());

    // These two bytes yield plain defaults and no log message, so a caller cannot tell such input
    // from a stored default bag.
    testkit::LogCapture log;
    EXPECT_EQ(UserToRoomRelationProperties::fromByteArray(QByteArray::fromHex("1801")), defaults);
    EXPECT_TRUE(log.messages().isEmpty());
}

TEST(UserToRoomRelation, EqualityHashAndText)
{
    const UserToRoomRelation a = rel(1, 2, props(true));
    const UserToRoomRelation b = rel(1, 2, props(false));
    // Equality includes the properties, while isSameEntities compares the two ids and ignores the
    // differing moderator flag.
    EXPECT_NE(a, b);
    EXPECT_TRUE(a.isSameEntities(b));
    EXPECT_EQ(qHash(a, 7), qHash(rel(1, 2, props(true)), 7));
    EXPECT_EQ(UserToRoomRelation().toString(), "QString UserToRoomRelation[Null]");
    EXPECT_TRUE(a.toString().startsWith("QString UserToRoomRelation[m_userId=1, m_roomId=2, "
                                        "m_properties=QString UserToRoomRelationProperties[m_isModerator=true, "));
}

TEST(UserToRoomRelationSet, OrderFindRemoveAndSelections)
{
    // The repeated pair (2, 1) collapses into one entry, and the rest is sorted by user and then
    // by room, whatever the input order.
    UserToRoomRelationSet set({rel(2, 1), rel(1, 9), rel(1, 3), rel(2, 1)});
    EXPECT_EQ(keysOf(set), (Keys{{1, 3}, {1, 9}, {2, 1}}));
    // Inserting an existing pair replaces the stored relation instead of being ignored: the size
    // stays 3 and the moderator flag is the new one.
    set.insert(rel(1, 9, props(true)));
    EXPECT_EQ(set.size(), 3);
    EXPECT_TRUE(set.findByUserIdAndRoomId(1, 9).properties().isModerator());
    EXPECT_TRUE(set.findByUserIdAndRoomId(1, 4).isNull());
    // The set now holds (1, 3), (1, 9), (2, 1) and (3, 9), so room 9 is the one with two users,
    // and room ids must be reported once each.
    set.insert(rel(3, 9));
    EXPECT_EQ(set.roomIds(), (FlatSet<qint64>{1, 3, 9}));
    EXPECT_EQ(set.userIds(), (FlatSet<qint64>{1, 2, 3}));
    EXPECT_EQ(set.roomIdToUserIdsMap().value(9), (FlatSet<qint64>{1, 3}));
    EXPECT_EQ(keysOf(set.selectByRoomId(9)), (Keys{{1, 9}, {3, 9}}));
    EXPECT_EQ(set.toString().left(33), "QString UserToRoomRelationSet[1:3");

    // Each bulk removal works on its own copy, so both start from the same four relations.
    UserToRoomRelationSet byRoom = set;
    byRoom.removeAllByRoomId(9);
    EXPECT_EQ(keysOf(byRoom), (Keys{{1, 3}, {2, 1}}));
    UserToRoomRelationSet byUser = set;
    byUser.removeAllByUserId(1);
    EXPECT_EQ(keysOf(byUser), (Keys{{2, 1}, {3, 9}}));
    // Removing an absent pair changes nothing. The size of 4 also shows that the removals on the
    // copies did not reach this set.
    set.removeByUserIdAndRoomId(7, 7);
    EXPECT_EQ(set.size(), 4);
    EXPECT_EQ(UserToRoomRelationSet().toString(), "QString UserToRoomRelationSet[]");
}

TEST(UserToRoomRelationBundle, IndexesStayConsistentThroughChanges)
{
    // User 1 is in two rooms and room 10 has two users, so each lookup has a group with more than
    // one entry. User 3 and room 12 occur in a single relation.
    UserToRoomRelationBundle bundle(UserToRoomRelationSet({rel(1, 10), rel(1, 11), rel(2, 10), rel(3, 12)}));
    EXPECT_TRUE(bundle.assertConsistency());
    EXPECT_EQ(keysOf(bundle.selectByUserId(1)), (Keys{{1, 10}, {1, 11}}));
    EXPECT_EQ(keysOf(bundle.selectByRoomId(10)), (Keys{{1, 10}, {2, 10}}));

    bundle.insert(rel(1, 10, props(true))); // replaces everywhere
    // The new flag is read through both lookups, since a replacement that updated just one of them
    // would leave the old relation visible in the other.
    EXPECT_TRUE(bundle.selectByRoomId(10).findByUserIdAndRoomId(1, 10).properties().isModerator());
    EXPECT_TRUE(bundle.selectByUserId(1).findByUserIdAndRoomId(1, 10).properties().isModerator());
    EXPECT_TRUE(bundle.assertConsistency());

    bundle.removeByUserIdAndRoomId(3, 12); // the only relation of user 3 and of room 12
    EXPECT_TRUE(bundle.selectByUserId(3).isEmpty());
    EXPECT_TRUE(bundle.selectByRoomId(12).isEmpty());
    EXPECT_TRUE(bundle.assertConsistency());

    bundle.removeByUserIdAndRoomId(1, 10);
    bundle.removeByUserIdAndRoomId(9, 9); // absent: no change
    EXPECT_EQ(keysOf(bundle.all()), (Keys{{1, 11}, {2, 10}}));
    // The selection is in user order and not grouped by room: (1, 11) comes before (2, 10)
    // although room 10 was asked for first. The unknown room 99 adds nothing.
    EXPECT_EQ(keysOf(bundle.selectByRoomIds({10, 11, 99})), (Keys{{1, 11}, {2, 10}}));
    EXPECT_TRUE(bundle.selectByRoomIds({98, 99}).isEmpty());
    EXPECT_TRUE(bundle.assertConsistency());
    EXPECT_EQ(bundle.toString(), "QString UserToRoomRelationBundle[m_all.size()=2]");

    bundle.clear();
    EXPECT_TRUE(bundle.all().isEmpty());
    EXPECT_TRUE(bundle.selectByUserId(1).isEmpty());
    EXPECT_TRUE(bundle.assertConsistency());
}

// Checksums computed independently from the documented byte layout (SHA-1 over the flag,
// the target user, the id/time pairs and per relation the ids and the property bag bytes).
TEST(UsersToRoomsChart, ChecksumVectors)
{
    // A default chart and one built with target user 0 and empty parts have different checksums,
    // so null and empty must stay distinct.
    EXPECT_EQ(UsersToRoomsChart().checksum().toHex(), "80e331473af6cb0cd7ae6f75793070cfbc4d642b");
    EXPECT_EQ(UsersToRoomsChart(0, {}, {}, {}).checksum().toHex(), "c259e771b237769cb6bce9a5ab734c576a6da3e1");

    // The ids go in unsorted and one is negative. The detailed text starts with -2:5, which shows
    // that the map orders ids as signed numbers.
    EntityIdToLastModifiedMap users;
    users.insert(7, 2000);
    users.insert(-2, 5);
    users.insert(3, 1000);
    EntityIdToLastModifiedMap rooms;
    rooms.insert(11, 5000);
    UserToRoomRelationProperties special = props(true);
    RoomPermissions permissions;
    // The permissions are set as 12 and then 7, out of numeric order. Their bytes reach the
    // checksum through the property bag of relation (3, 12).
    permissions.setState(RoomPermissionKey(RoomPermissionKey::Value(12)), PermissionState::Denied);
    permissions.setState(RoomPermissionKey(RoomPermissionKey::Value(7)), PermissionState::Granted);
    special.setPersonalRoomPermissions(permissions);

    // Relation (3, 12) names a room that is not among the chart's rooms. The chart keeps it all
    // the same: its text counts three relations and one room.
    const UsersToRoomsChart chart(7, users, rooms,
                                  UserToRoomRelationSet({rel(7, 11, props(false, true)), rel(3, 12, special),
                                                         rel(3, 11)}));
    EXPECT_EQ(chart.checksum().toHex(), "d6e51d1d03e595029c1096851c815e410fa310dc");
    EXPECT_EQ(chart.checksum().size(), 20);

    // Compared with the chart above, the one change in content is that relation (7, 11) is no
    // longer pinned. The relations are also listed in another order, which the set evens out, so
    // the new checksum comes from that single flag.
    const UsersToRoomsChart unpinned(7, users, rooms,
                                     UserToRoomRelationSet({rel(3, 11), rel(3, 12, special), rel(7, 11)}));
    EXPECT_EQ(unpinned.checksum().toHex(), "40238ab12b02583c0143a354ecc1dc73bcd6e43c");

    EXPECT_EQ(chart.toString(), "QString UsersToRoomsChart[m_targetUserId=7, m_userIdToLastModifiedPairs.size()=3, "
                                "m_roomIdToLastModifiedPairs.size()=1, m_userToRoomRelations.size()=3]");
    EXPECT_TRUE(chart.toDetailedString().contains("m_userIdToLastModifiedPairs=EntityIdToLastModifiedMap[-2:5, "));
    EXPECT_EQ(UsersToRoomsChart().toString(), "QString UsersToRoomsChart[Null]");
}

} // namespace
