/*
 * Writes users, pictures, rooms and session infos to argument-list bytes, checks the order and
 * type of the elements, and reads the bytes back into values. A null value or an empty collection
 * is written as empty bytes, while a null inside a list takes up an element of its own. Several
 * tests reuse one output variable from step to step, so the order of steps matters: after a failed
 * read the variable must still hold what the step before left in it. Captured log lines add up in
 * the same way until they are cleared.
 */
#include "SerializerTestSupport.h"

#include "ClientType.h"
#include "serializers/RoomPictureSerializer.h"
#include "serializers/RoomSerializer.h"
#include "serializers/UserPictureSerializer.h"
#include "serializers/UserSerializer.h"
#include "serializers/UserSessionInfoSerializer.h"
#include "testkit/LogCapture.h"

#include <gtest/gtest.h>

using namespace client_server_protocol_impl;
using serializer_test::elementTypes;
using A = ArgType;

namespace {

// The id also feeds the last two numbers, so makeUser(7, "ann") carries 1007 and 2007. Two calls
// with the same arguments give equal users, which the repeat and unchanged-output checks rely on.
User makeUser(qint64 id, const QString &name)
{
    UserProperties properties;
    properties.setFirstName(QStringLiteral("Ann"));
    properties.setLastName(QStringLiteral("Lee"));
    return User(id, name, QStringLiteral("$hash$"), UserStatus::Suspended, true, properties, 1000 + id, 2000 + id);
}

// Rooms differ by id and by the name made from it, so two calls with the same id give equal rooms.
// The set test needs this for its repeated entry.
Room makeRoom(qint64 id)
{
    return Room(id, RoomType::Public, QStringLiteral("room %1").arg(id), RoomProperties(), 10, 20);
}

} // namespace

TEST(UserSerializerTest, LayoutAndRoundTrip)
{
    const User user = makeUser(7, "ann");
    const QByteArray bytes = UserSerializer::toByteArray(user);
    EXPECT_EQ(elementTypes(bytes),
              (QList<A::Value>{A::Int64, A::String, A::String, A::Int8, A::Bool, A::ByteArray, A::Int64, A::Int64}));
    // Properties are nested as a byte array of their own at index 5, the sixth element, and must
    // match what the properties object writes by itself.
    ArgList args = serializer_test::parse(bytes);
    QByteArray properties;
    ASSERT_TRUE(args.getByteArray(5, &properties));
    EXPECT_EQ(properties, user.properties().toByteArray());

    User read;
    testkit::LogCapture log;
    ASSERT_TRUE(UserSerializer::fromByteArray(bytes, &read));
    EXPECT_EQ(read, user);
    EXPECT_FALSE(read.isNull());

    // A null password hash is still written as a string element, so the later indexes do not
    // shift. QString compares null and empty as equal, so the check below accepts either form.
    const User noHash(8, "bob", QString(), UserStatus::Active, false, UserProperties(), 1, 2);
    ASSERT_TRUE(UserSerializer::fromByteArray(UserSerializer::toByteArray(noHash), &read));
    EXPECT_EQ(read.passwordHash(), QString());
    EXPECT_TRUE(log.messages().isEmpty());
}

TEST(UserSerializerTest, NullAndFailures)
{
    EXPECT_EQ(UserSerializer::toByteArray(User()), QByteArray());
    // Starting from a filled user shows that reading empty bytes succeeds and really overwrites
    // the output with a null user.
    User read = makeUser(1, "x");
    ASSERT_TRUE(UserSerializer::fromByteArray(QByteArray(), &read));
    EXPECT_TRUE(read.isNull());

    // The Bool and the Int8 swapped.
    ArgList swapped;
    // Indexes 0 to 2 have the right types, so reading gets as far as index 3, where a Bool stands
    // in place of the Int8. Index 4 is wrong too, but one line is logged because reading ends at
    // the first mismatch.
    swapped.appendInt64(7);
    swapped.appendString("ann");
    swapped.appendString("");
    swapped.appendBool(true);
    swapped.appendInt8(0);
    swapped.appendByteArray(QByteArray());
    swapped.appendInt64(1);
    swapped.appendInt64(2);
    const User before = makeUser(1, "x");
    read = before;
    testkit::LogCapture log;
    EXPECT_FALSE(UserSerializer::fromByteArray(swapped.data(), &read));
    EXPECT_EQ(read, before);
    EXPECT_EQ(log.messages(QtCriticalMsg), QStringList{"\"Cannot read qint8 by index 3\""});

    // Without clearing, the line about index 3 would still be in the log and the exact comparison
    // below would fail.
    log.clear();
    // These bytes do not form an argument list at all, so the failure comes before any field is
    // read and the line names the list instead of an index.
    EXPECT_FALSE(UserSerializer::fromByteArray(serializer_test::hex("08 01"), &read));
    EXPECT_EQ(log.messages(QtCriticalMsg), QStringList{"\"Cannot create ArgList from QByteArray\""});
}

TEST(UserSerializerTest, ListsKeepOrderAndRepeats)
{
    // The two equal users with id 9 stand apart and the null user is last, so sorting, dropping
    // repeats or skipping nulls would each change the result. The null user becomes an empty byte
    // array element.
    const QList<User> users{makeUser(9, "c"), makeUser(2, "a"), makeUser(9, "c"), User()};
    const QByteArray bytes = UserSerializer::toByteArray(users);
    EXPECT_EQ(elementTypes(bytes), (QList<A::Value>{A::ByteArray, A::ByteArray, A::ByteArray, A::ByteArray}));
    QList<User> read;
    ASSERT_TRUE(UserSerializer::fromByteArray(bytes, &read));
    EXPECT_EQ(read, users);

    EXPECT_EQ(UserSerializer::toByteArray(QList<User>()), QByteArray());
    ASSERT_TRUE(UserSerializer::fromByteArray(QByteArray(), &read));
    EXPECT_TRUE(read.isEmpty());

    ArgList notByteArrays;
    notByteArrays.appendInt64(1);
    // The read of empty bytes has just emptied the list, so it is filled again to make an unwanted
    // change visible after the failure.
    read = users;
    testkit::LogCapture log;
    EXPECT_FALSE(UserSerializer::fromByteArray(notByteArrays.data(), &read));
    EXPECT_EQ(read, users);
    EXPECT_EQ(log.messages(QtCriticalMsg), QStringList{"\"Cannot read QByteArray by index 0\""});

    // A member that fails is logged once, by the single-user reader.
    ArgList badMember;
    // The first member is valid and the second ends after its id, hence the complaint about index
    // 1. One bad member refuses the whole list: the good one is not stored either.
    badMember.appendByteArray(UserSerializer::toByteArray(makeUser(1, "a")));
    badMember.appendByteArray(serializer_test::hex("08 01 00 00 00 00 00 00 00"));
    log.clear();
    EXPECT_FALSE(UserSerializer::fromByteArray(badMember.data(), &read));
    EXPECT_EQ(read, users);
    EXPECT_EQ(log.messages(QtCriticalMsg), QStringList{"\"Cannot read QString by index 1\""});
}

TEST(PictureSerializerTest, UserAndRoomPictures)
{
    // Empty image data does not make a picture null. Only the picture as a whole has a null form,
    // written as empty bytes.
    const UserPicture userPicture(4, QByteArray(), UserPictureProperties(), 5, 6);
    const QByteArray bytes = UserPictureSerializer::toByteArray(userPicture);
    EXPECT_EQ(elementTypes(bytes), (QList<A::Value>{A::Int64, A::ByteArray, A::ByteArray, A::Int64, A::Int64}));
    UserPicture readUser;
    ASSERT_TRUE(UserPictureSerializer::fromByteArray(bytes, &readUser));
    EXPECT_FALSE(readUser.isNull());
    EXPECT_EQ(readUser.userId(), 4);
    EXPECT_TRUE(readUser.imageData().isEmpty());
    EXPECT_EQ(readUser.createdUtcMillis(), 5);
    EXPECT_EQ(readUser.lastModifiedUtcMillis(), 6);
    EXPECT_EQ(UserPictureSerializer::toByteArray(UserPicture()), QByteArray());
    ASSERT_TRUE(UserPictureSerializer::fromByteArray(QByteArray(), &readUser));
    EXPECT_TRUE(readUser.isNull());

    const RoomPicture roomPicture(3, QByteArray("png"), RoomPictureProperties(), 7, 8);
    RoomPicture readRoom;
    ASSERT_TRUE(RoomPictureSerializer::fromByteArray(RoomPictureSerializer::toByteArray(roomPicture), &readRoom));
    EXPECT_EQ(readRoom, roomPicture);
    EXPECT_EQ(RoomPictureSerializer::toByteArray(RoomPicture()), QByteArray());

    testkit::LogCapture log;
    // The bytes hold a first element but not the rest of a picture. The earlier picture must
    // survive, and just the number of critical lines is checked, not their text.
    EXPECT_FALSE(RoomPictureSerializer::fromByteArray(serializer_test::hex("08 03 00 00 00 00 00 00 00"), &readRoom));
    EXPECT_EQ(readRoom, roomPicture);
    EXPECT_EQ(log.messages(QtCriticalMsg).size(), 1);
}

TEST(RoomSerializerTest, SetsAreSortedWithoutRepeats)
{
    EXPECT_EQ(elementTypes(RoomSerializer::toByteArray(makeRoom(1))),
              (QList<A::Value>{A::Int64, A::Int8, A::String, A::ByteArray, A::Int64, A::Int64}));
    // The list is built by hand to get an order and a repeat that a RoomSet would not hold: ids 9,
    // 3, 9 are read as 3, 9.
    ArgList args;
    args.appendByteArray(RoomSerializer::toByteArray(makeRoom(9)));
    args.appendByteArray(RoomSerializer::toByteArray(makeRoom(3)));
    args.appendByteArray(RoomSerializer::toByteArray(makeRoom(9)));
    RoomSet rooms;
    ASSERT_TRUE(RoomSerializer::fromByteArray(args.data(), &rooms));
    // The size is asserted before the indexed access, so a wrong count ends the test instead of
    // reading past the end.
    ASSERT_EQ(rooms.size(), 2);
    EXPECT_EQ(rooms.at(0), makeRoom(3));
    EXPECT_EQ(rooms.at(1), makeRoom(9));
    EXPECT_EQ(RoomSerializer::toByteArray(rooms),
              RoomSerializer::toByteArray(RoomSet(QList<Room>{makeRoom(3), makeRoom(9)})));
    EXPECT_EQ(RoomSerializer::toByteArray(RoomSet()), QByteArray());
}

TEST(UserSessionInfoSerializerTest, AddressAndClientType)
{
    // The address is the largest 32-bit unsigned value. Passed through a signed 32-bit number it
    // would turn into -1, so it shows that the address stays unsigned.
    const UserSessionInfo info(QByteArray(16, 'h'), 1234, 4294967295u, ClientType::LinuxDesktop);
    const QByteArray bytes = UserSessionInfoSerializer::toByteArray(info);
    EXPECT_EQ(elementTypes(bytes), (QList<A::Value>{A::ByteArray, A::Int64, A::UInt32, A::Int8}));
    UserSessionInfo read;
    ASSERT_TRUE(UserSessionInfoSerializer::fromByteArray(bytes, &read));
    EXPECT_EQ(read, info);
    EXPECT_EQ(read.clientIpV4Address(), 4294967295u);

    ArgList unknownClient;
    unknownClient.appendByteArray("h");
    unknownClient.appendInt64(1);
    unknownClient.appendUInt32(2);
    // 99 fits an Int8 but matches no client type. The read still succeeds with Unknown and a log
    // line, so an unknown value costs the type and not the whole record.
    unknownClient.appendInt8(99);
    testkit::LogCapture log;
    ASSERT_TRUE(UserSessionInfoSerializer::fromByteArray(unknownClient.data(), &read));
    EXPECT_EQ(read.clientType(), ClientType::Unknown);
    EXPECT_TRUE(log.contains("Unexpected intValue: 99"));

    // A null entry sits between two equal ones. Whole lists are compared, so losing either the
    // null or the repeat in the bytes would show.
    const UserSessionInfoList list(QList<UserSessionInfo>{info, UserSessionInfo(), info});
    UserSessionInfoList readList;
    ASSERT_TRUE(UserSessionInfoSerializer::fromByteArray(UserSessionInfoSerializer::toByteArray(list), &readList));
    EXPECT_EQ(readList, list);
    EXPECT_EQ(UserSessionInfoSerializer::toByteArray(UserSessionInfo()), QByteArray());
}
