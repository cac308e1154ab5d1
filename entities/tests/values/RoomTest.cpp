/*
 * Covers rooms, their properties and pictures, the sorted room set and the generic list algorithms
 * for keyed entities. Properties travel through a keyed byte form, where absent or unreadable
 * parts turn into defaults. The set and the algorithms share the same rules: ascending order by
 * primary key, one entry per key, and insertion that replaces an entry with the same key. A local
 * type with a two-part key checks these algorithms apart from rooms.
 */
#include "EntitySetAlgorithms.h"
#include "Room.h"
#include "RoomPicture.h"
#include "RoomSet.h"

#include "serialization/ArgMap.h"
#include "testkit/LogCapture.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

#include <utility>

namespace {

// Default properties: key 1 the all-Inherited permissions, then false, false, true.
const char kDefaultPropertiesHex[] =
    "04010018ff00000018fa000000040100180200000002020402001802000000020204030018020000000202040400180200"
    "000002020405001802000000020204060018020000000202040700180200000002020408001802000000020204090018"
    "020000000202040a0018020000000202040b0018020000000202040c0018020000000202040d0018020000000202040e00"
    "18020000000202040f00180200000002020410001802000000020204110018020000000202041200180200000002020413"
    "00180200000002020414001802000000020204150018020000000202041600180200000002020417001802000000020204"
    "18001802000000020204190018020000000202040200180200000001000403001802000000010004040018020000000101";

// Rooms built with the same arguments compare equal, as the creation time is fixed at 1 and the
// modification time defaults to 2.
Room room(long long id, RoomType type = RoomType::Public, const QString &name = QStringLiteral("room"),
          long long lastModified = 2)
{
    return Room(id, type, name, RoomProperties(), 1, lastModified);
}

// Collects ids in iteration order without sorting, so comparing the result also checks the set's
// order.
QList<long long> idsOf(const RoomSet &set)
{
    QList<long long> ids;
    for (const Room &r : set)
        ids.append(r.roomId());
    return ids;
}

// A composite key, as the user-to-room relations use.
struct Relation
{
    long long userId = 0;
    long long roomId = 0;
    // Not part of the key, so it tells which of two relations with equal keys is stored.
    int tag = 0;
};

} // namespace

// Supplies the key the algorithms sort and search by. It stands outside the unnamed namespace
// because a specialization has to be declared in a namespace that encloses its template.
template <>
struct EntityPrimaryKey<Relation>
{
    // Pairs compare by user first and by room on a tie, so {1, 9} comes before {2, 1}.
    static std::pair<long long, long long> of(const Relation &r) { return {r.userId, r.roomId}; }
};

TEST(RoomTypeTest, NumbersNamesAndFallbacks)
{
    EXPECT_EQ(RoomType(RoomType::Public).name(), "Public");
    EXPECT_EQ(RoomType::fromInt(1), RoomType(RoomType::Public));
    EXPECT_EQ(RoomType::all(), (FlatSet<RoomType>{RoomType::Private, RoomType::Public}));
    testkit::LogCapture log;
    // 2 is the first number past Public; it is logged and becomes Private.
    EXPECT_EQ(RoomType::fromInt(2), RoomType(RoomType::Private));
    EXPECT_TRUE(log.contains("Unexpected value: 2"));
    EXPECT_EQ(RoomType(static_cast<RoomType::Value>(3)).name(), "3");
    EXPECT_TRUE(log.contains("Unexpected m_value: 3"));
}

TEST(RoomPropertiesTest, DefaultByteFormIsGolden)
{
    // Checked in both directions, so a change in writing cannot be hidden by a matching change in
    // reading.
    EXPECT_EQ(RoomProperties().toByteArray().toHex(), QByteArray(kDefaultPropertiesHex));
    EXPECT_EQ(RoomProperties::fromByteArray(QByteArray::fromHex(kDefaultPropertiesHex)), RoomProperties());
}

TEST(RoomPropertiesTest, RandomValuesRoundTrip)
{
    QRandomGenerator random(11);
    for (int i = 0; i < 100; ++i) {
        RoomPermissions permissions;
        // Keys start at 1 and Count is itself a valid key, hence the inclusive bound. bounded(3)
        // gives 0, 1 or 2 as the state.
        for (int key = 1; key <= RoomPermissionKey::Count; ++key)
            permissions.setState(static_cast<RoomPermissionKey::Value>(key), PermissionState::fromInt(random.bounded(3)));
        const RoomProperties properties(permissions, random.bounded(2), random.bounded(2), random.bounded(2));
        EXPECT_EQ(RoomProperties::fromByteArray(properties.toByteArray()), properties);
    }
}

TEST(RoomPropertiesTest, DefaultsForMissingKeysAndUnreadableBytes)
{
    testkit::LogCapture log;
    EXPECT_EQ(RoomProperties::fromByteArray(QByteArray()), RoomProperties());
    // Each of the four values differs from its default, so anything read from a truncated copy
    // would show up in the comparison.
    const QByteArray good = RoomProperties(RoomPermissions::allDenied(), true, true, false).toByteArray();
    // A cut anywhere must give the complete defaults, not a mix of read and default values.
    for (qsizetype length : {1, 5, 17, 100})
        EXPECT_EQ(RoomProperties::fromByteArray(good.left(length)), RoomProperties()) << length;
    EXPECT_TRUE(log.messages().isEmpty());

    ArgMap onlyKey4;
    // The default for key 4 is true, so storing false proves that it is read, while the missing
    // keys take their defaults.
    onlyKey4.insertBool(4, false);
    const RoomProperties read = RoomProperties::fromByteArray(onlyKey4.toByteArray());
    EXPECT_EQ(read, RoomProperties(RoomPermissions(), false, false, false));

    ArgMap badPermissions;
    // The outer map is valid but its permission entry is not. The permissions fall back to their
    // defaults, and the failure is logged.
    badPermissions.insertByteArray(1, "x");
    EXPECT_EQ(RoomProperties::fromByteArray(badPermissions.toByteArray()).specificRoomPermissions(), RoomPermissions());
    EXPECT_TRUE(log.contains("ArgMap::fromByteArray failed"));
}

TEST(RoomTest, NullEqualityAndDebugText)
{
    const Room null;
    EXPECT_TRUE(null.isNull());
    EXPECT_EQ(null.roomType(), RoomType(RoomType::Private));
    EXPECT_EQ(null.toString(), "QString Room[Null]");
    // The rooms differ in modification time alone, which is enough to make them unequal.
    EXPECT_NE(room(5, RoomType::Public, "a", 2), room(5, RoomType::Public, "a", 3));
    EXPECT_EQ(room(5), room(5));
    // Null is a state of its own and differs from a room whose fields are zero or empty.
    EXPECT_NE(Room(), Room(0, RoomType::Private, QString(), RoomProperties(), 0, 0));
    const QString text = room(5, RoomType::Public, "Lobby").toString();
    // Start and end are compared separately, which leaves the long list of permissions between
    // them open.
    EXPECT_TRUE(text.startsWith("QString Room[m_roomId=5, m_roomType.name()=Public, m_roomName=Lobby, "
                                "m_properties=QString RoomProperties[m_specificRoomPermissions=QString RoomPermissions["))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith("m_autoAddNewUsersToThisRoom=false, m_canUserSelfAddToThisRoom=false, "
                              "m_canUserSelfRemoveFromThisRoom=true], m_createdUtcMillis=1, m_lastModifiedUtcMillis=2]"))
        << text.toStdString();
}

TEST(RoomPictureTest, DebugTextAndProperties)
{
    EXPECT_EQ(RoomPicture().toString(), "QString RoomPicture[Null]");
    EXPECT_EQ(RoomPicture(4, QByteArray(2048, 'x'), RoomPictureProperties(), 10, 20).toString(),
              "QString RoomPicture[m_roomId=4, m_imageData.size()=2048, m_properties=QString RoomPictureProperties[], "
              "m_createdUtcMillis=10, m_lastModifiedUtcMillis=20]");
    EXPECT_TRUE(RoomPictureProperties().toByteArray().isEmpty());
    // There are no properties to read, so any bytes give the same value.
    EXPECT_EQ(RoomPictureProperties::fromByteArray("anything"), RoomPictureProperties());
}

TEST(RoomSetTest, SortedFindInsertRemove)
{
    RoomSet set(QList<Room>{room(5), room(3), room(9)});
    EXPECT_EQ(idsOf(set), (QList<long long>{3, 5, 9}));
    // A missing id gives a null room, so callers have to test isNull() before using the result.
    EXPECT_TRUE(set.findByRoomId(4).isNull());
    set.insert(room(4));
    EXPECT_EQ(idsOf(set), (QList<long long>{3, 4, 5, 9}));
    // Id 9 is already present, so the room is replaced and the size stays 4.
    set.insert(room(9, RoomType::Private, "replaced"));
    EXPECT_EQ(set.size(), 4);
    EXPECT_EQ(set.findByRoomId(9).roomName(), "replaced");
    // Removing an id that is not in the set changes nothing.
    set.removeByRoomId(7);
    EXPECT_EQ(idsOf(set), (QList<long long>{3, 4, 5, 9}));
    set.removeByRoomId(4);
    EXPECT_EQ(set.roomIds(), (FlatSet<long long>{3, 5, 9}));

    // Rooms with the same id collapse into one; which of the two remains is left open.
    EXPECT_EQ(RoomSet(QList<Room>{room(2, RoomType::Public, "a"), room(2, RoomType::Public, "b")}).size(), 1);
    EXPECT_TRUE(RoomSet().findByRoomId(0).isNull());
    EXPECT_TRUE(RoomSet().roomIds().isEmpty());
}

TEST(RoomSetTest, Selections)
{
    const RoomSet set(QList<Room>{room(3, RoomType::Public), room(5, RoomType::Private), room(9, RoomType::Public)});
    // Ids without a room, such as 100, are skipped.
    EXPECT_EQ(idsOf(set.roomsByRoomIds({3, 100})), (QList<long long>{3}));
    EXPECT_EQ(idsOf(set.roomsByRoomType(RoomType::Public)), (QList<long long>{3, 9}));
    EXPECT_EQ(idsOf(set.roomsByRoomTypes(RoomType::all())), (QList<long long>{3, 5, 9}));
    // An empty list of types selects nothing, unlike an empty criterion in the issue filter, which
    // accepts everything.
    EXPECT_TRUE(set.roomsByRoomTypes({}).isEmpty());
    EXPECT_EQ(RoomSet().toString(), "QString RoomSet[]");
    // A null room is stored like any other entry and is not dropped.
    EXPECT_EQ(RoomSet(QList<Room>{Room()}).toString(), "QString RoomSet[QString Room[Null]]");
}

TEST(EntitySetAlgorithmsTest, NegativeKeysAndInsertPaths)
{
    // Unsorted, with a negative key and a repeated 5; keys are ordered as signed numbers, which
    // puts -2 first.
    QList<Room> list{room(5), room(-2), room(0), room(5)};
    EntitySetAlgorithms::sortByPrimaryKeyAndRemoveDuplicates(&list);
    QList<long long> ids;
    for (const Room &r : list)
        ids.append(r.roomId());
    EXPECT_EQ(ids, (QList<long long>{-2, 0, 5}));

    QList<Room> grown;
    // Ascending ids go to the end each time. The three inserts that follow cover the front, a
    // replacement in the middle and a replacement of the last entry.
    for (long long id : {1, 2, 3})
        EntitySetAlgorithms::sortedInsert(&grown, room(id));
    EntitySetAlgorithms::sortedInsert(&grown, room(0));
    EntitySetAlgorithms::sortedInsert(&grown, room(2, RoomType::Private, "middle"));
    EntitySetAlgorithms::sortedInsert(&grown, room(3, RoomType::Private, "last"));
    // Stops the test here on a wrong size, since the at() calls below need four entries.
    ASSERT_EQ(grown.size(), 4);
    EXPECT_EQ(grown.at(0).roomId(), 0);
    EXPECT_EQ(grown.at(2).roomName(), "middle");
    EXPECT_EQ(grown.at(3).roomName(), "last");

    // A null entity replaces the stored one, null flag included.
    EntitySetAlgorithms::sortedInsert(&grown, Room());
    // A default room has id 0, so it takes the place of room 0 at the front.
    EXPECT_TRUE(grown.at(0).isNull());
}

TEST(EntitySetAlgorithmsTest, CompositeKeysOrderByFirstThenSecond)
{
    // Sorting gives {1, 2}, {1, 9}, {2, 1}: the user decides first, and the room orders the two
    // entries of user 1.
    QList<Relation> list{{2, 1, 0}, {1, 9, 0}, {1, 2, 0}};
    EntitySetAlgorithms::sortByPrimaryKeyAndRemoveDuplicates(&list);
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(std::make_pair(list.at(0).userId, list.at(0).roomId), std::make_pair(1LL, 2LL));
    EXPECT_EQ(std::make_pair(list.at(1).userId, list.at(1).roomId), std::make_pair(1LL, 9LL));
    // Key {1, 9} exists at index 1, so its tag becomes 7 without growing the list, while {9, 1} is
    // new and goes to the end.
    EntitySetAlgorithms::sortedInsert(&list, Relation{1, 9, 7});
    EntitySetAlgorithms::sortedInsert(&list, Relation{9, 1, 8});
    ASSERT_EQ(list.size(), 4);
    EXPECT_EQ(list.at(1).tag, 7);
    EXPECT_EQ(list.at(3).tag, 8);
    // The search takes the key as a pair in the same order as of() returns it, user before room.
    EXPECT_EQ(EntitySetAlgorithms::findByPrimaryKey(list, std::make_pair(2LL, 1LL)).userId, 2);
}
