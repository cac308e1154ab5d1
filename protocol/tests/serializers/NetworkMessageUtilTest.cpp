/*
 * Checks the shared helpers that turn maps, relations, pages, file infos and charts into bytes and
 * back. Maps from ids to numbers or presence statuses are raw bytes with no type marks, so their
 * readers can judge little more than length; the other forms are argument lists and are checked by
 * element type. The chart joins both kinds, nesting maps and relations as byte arrays, so an inner
 * failure is logged before the outer one. Outputs are reused between steps, and a refused read
 * must leave the earlier value alone.
 */
#include "SerializerTestSupport.h"

#include "serializers/NetworkMessageUtil.h"
#include "testkit/LogCapture.h"

#include <gtest/gtest.h>

#include <QDebug>

using namespace client_server_protocol_impl;
using serializer_test::hex;

namespace {

// Builds the expected failure line from the same bytes the reader was given, which must themselves
// parse as an argument list.
QString wrongArgs(const QByteArray &bytes)
{
    QString text;
    // Going through QDebug gives the quotes and escapes that a logged QString gets. The temporary
    // stream ends with this statement, which flushes the text, and trimming removes the space
    // QDebug leaves after the last item.
    QDebug(&text) << "Wrong args:" << serializer_test::parse(bytes).toString();
    return text.trimmed();
}

// Two flags are set so that the relation has properties worth comparing after a round trip.
UserToRoomRelation makeRelation(qint64 userId, qint64 roomId)
{
    UserToRoomRelationProperties properties;
    properties.setModerator(true);
    properties.setPinned(true);
    return UserToRoomRelation(userId, roomId, properties);
}

} // namespace

TEST(NetworkMessageUtilTest, RawMapOfInt64)
{
    // QMap orders by key, so the pair for 2 is written first although 5 is listed first. Each pair
    // takes 16 bytes, two little-endian 64-bit numbers, with no count in front: 100 appears as 64
    // in hex.
    const QMap<long long, long long> map{{5, 100}, {2, 7}};
    const QByteArray bytes = NetworkMessageUtil::toByteArray(map);
    EXPECT_EQ(bytes, hex("0200000000000000 0700000000000000 0500000000000000 6400000000000000"));
    QMap<long long, long long> read;
    ASSERT_TRUE(NetworkMessageUtil::fromByteArray(bytes, &read));
    EXPECT_EQ(read, map);

    EXPECT_EQ(NetworkMessageUtil::toByteArray(QMap<long long, long long>()), QByteArray());
    ASSERT_TRUE(NetworkMessageUtil::fromByteArray(QByteArray(), &read));
    EXPECT_TRUE(read.isEmpty());

    // Three words: the first belongs to no pair.
    ASSERT_TRUE(NetworkMessageUtil::fromByteArray(hex("0900000000000000 0100000000000000 0200000000000000"), &read));
    // Pairs line up with the end of the bytes: 1 and 2 make a pair and the leading 9 is dropped
    // without a failure.
    EXPECT_EQ(read, (QMap<long long, long long>{{1, 2}}));
    // The pair nearer the start decides a repeated key.
    ASSERT_TRUE(NetworkMessageUtil::fromByteArray(
        hex("0300000000000000 0100000000000000 0300000000000000 0200000000000000"), &read));
    // Key 3 comes with 1 and then with 2, and the 1 is kept. The presence status map below decides
    // the other way round.
    EXPECT_EQ(read, (QMap<long long, long long>{{3, 1}}));

    testkit::LogCapture log;
    // 20 bytes are two whole 8-byte words and 4 bytes over, so the read is refused. The 24 bytes
    // above passed, so the length has to be a multiple of 8, not of 16.
    EXPECT_FALSE(NetworkMessageUtil::fromByteArray(QByteArray(20, '\1'), &read));
    EXPECT_EQ(read, (QMap<long long, long long>{{3, 1}}));
    EXPECT_EQ(log.messages(QtCriticalMsg), QStringList{"Invalid byteArray.length(): 20"});
}

TEST(NetworkMessageUtilTest, RawMapOfPresenceStatuses)
{
    // Each pair takes 9 bytes, the 8-byte id and one status byte, so the two pairs make 18 bytes,
    // again in key order.
    const QMap<long long, PresenceStatus> map{{4, PresenceStatus::Away}, {1, PresenceStatus::BusyMeeting}};
    const QByteArray bytes = NetworkMessageUtil::toByteArray(map);
    EXPECT_EQ(bytes, hex("0100000000000000 07 0400000000000000 03"));
    QMap<long long, PresenceStatus> read;
    ASSERT_TRUE(NetworkMessageUtil::fromByteArray(bytes, &read));
    EXPECT_EQ(read, map);

    // 17 bytes hold one full pair and an id without its status. The incomplete pair is dropped and
    // the read still succeeds, so a cut is not reported; 8 bytes likewise give an empty map.
    ASSERT_TRUE(NetworkMessageUtil::fromByteArray(bytes.left(17), &read));
    EXPECT_EQ(read, (QMap<long long, PresenceStatus>{{1, PresenceStatus::BusyMeeting}}));
    ASSERT_TRUE(NetworkMessageUtil::fromByteArray(bytes.left(8), &read));
    EXPECT_TRUE(read.isEmpty());
    // The same id comes twice, and the later status wins.
    ASSERT_TRUE(NetworkMessageUtil::fromByteArray(hex("0100000000000000 02 0100000000000000 03"), &read));
    EXPECT_EQ(read, (QMap<long long, PresenceStatus>{{1, PresenceStatus::Away}}));

    testkit::LogCapture log;
    // The status byte is taken as signed, so FF shows up as -1 in the log. The pair is kept with
    // Undefined instead of failing the read.
    ASSERT_TRUE(NetworkMessageUtil::fromByteArray(hex("0100000000000000 FF"), &read));
    EXPECT_EQ(read.value(1), PresenceStatus::Undefined);
    EXPECT_TRUE(log.contains("Unexpected intValue: -1"));
}

TEST(NetworkMessageUtilTest, MapOfByteArraysAndStringLists)
{
    // Keys and values alternate in one flat list, so two entries make four elements.
    const QMap<long long, QByteArray> map{{2, "b"}, {1, "a"}};
    const QByteArray bytes = NetworkMessageUtil::toByteArray(map);
    EXPECT_EQ(serializer_test::elementTypes(bytes),
              (QList<ArgType::Value>{ArgType::Int64, ArgType::ByteArray, ArgType::Int64, ArgType::ByteArray}));
    QMap<long long, QByteArray> read;
    ASSERT_TRUE(NetworkMessageUtil::fromByteArray(bytes, &read));
    EXPECT_EQ(read, map);
    EXPECT_EQ(NetworkMessageUtil::toArgs(map).data(), bytes);

    ArgList three = serializer_test::parse(bytes);
    // Removing the last value leaves a key on its own. Unlike the raw maps, this form refuses an
    // incomplete pair, and both readers log it, which gives two equal lines.
    three.removeLast();
    testkit::LogCapture log;
    EXPECT_FALSE(NetworkMessageUtil::fromByteArray(three.data(), &read));
    EXPECT_FALSE(NetworkMessageUtil::fromArgs(three, &read));
    EXPECT_EQ(read, map);
    EXPECT_EQ(log.messages(QtCriticalMsg), (QStringList{wrongArgs(three.data()), wrongArgs(three.data())}));

    log.clear();
    // Bytes that are not an argument list get a fixed line, since there are no arguments to print.
    EXPECT_FALSE(NetworkMessageUtil::fromByteArray(hex("08 01"), &read));
    EXPECT_EQ(log.messages(QtCriticalMsg), QStringList{"Cannot create args"});

    const QByteArray lists = NetworkMessageUtil::toByteArray(QMap<long long, QList<QString>>{{3, {"x", "y"}}});
    EXPECT_EQ(serializer_test::elementTypes(lists), (QList<ArgType::Value>{ArgType::Int64, ArgType::StringList}));
}

TEST(NetworkMessageUtilTest, RelationsPagesAndFileInfo)
{
    const UserToRoomRelation relation = makeRelation(3, 4);
    UserToRoomRelation readRelation;
    ASSERT_TRUE(NetworkMessageUtil::fromByteArray(NetworkMessageUtil::toByteArray(relation), &readRelation));
    EXPECT_EQ(readRelation.userId(), 3);
    EXPECT_EQ(readRelation.roomId(), 4);
    EXPECT_EQ(readRelation.properties(), relation.properties());

    // No null form: a null record is written whole and reads back as a record.
    ASSERT_TRUE(NetworkMessageUtil::fromByteArray(NetworkMessageUtil::toByteArray(UserToRoomRelation()), &readRelation));
    EXPECT_FALSE(readRelation.isNull());
    AttachmentFileInfo info;
    ASSERT_TRUE(NetworkMessageUtil::fromByteArray(NetworkMessageUtil::toByteArray(AttachmentFileInfo()), &info));
    EXPECT_FALSE(info.isNull());
    const AttachmentFileInfo fileInfo(5, true, 1024, QByteArray("part"));
    ASSERT_TRUE(NetworkMessageUtil::fromByteArray(NetworkMessageUtil::toByteArray(fileInfo), &info));
    EXPECT_EQ(info, fileInfo);

    const EntityPageList pages(QList<EntityPage>{EntityPage(1, 10, "c1"), EntityPage(11, 20, "c2")});
    EntityPageList readPages;
    ASSERT_TRUE(NetworkMessageUtil::fromByteArray(NetworkMessageUtil::toByteArray(pages), &readPages));
    EXPECT_EQ(readPages, pages);

    // The first page is valid and the second element has the wrong type. The whole list is
    // refused, and the one line logged shows the outer list.
    ArgList secondIsInt64;
    secondIsInt64.appendByteArray(NetworkMessageUtil::toByteArray(EntityPage(1, 2, "c")));
    secondIsInt64.appendInt64(9);
    testkit::LogCapture log;
    EXPECT_FALSE(NetworkMessageUtil::fromByteArray(secondIsInt64.data(), &readPages));
    EXPECT_EQ(readPages, pages);
    EXPECT_EQ(log.messages(QtCriticalMsg), QStringList{wrongArgs(secondIsInt64.data())});

    // Empty bytes are no record.
    log.clear();
    EntityPage page;
    UsersToRoomsChart chart;
    // Empty bytes parse as an argument list with no elements, so each of the four readers fails on
    // the missing elements and logs the "Wrong args" line, not the one for bytes that cannot be
    // parsed.
    EXPECT_FALSE(NetworkMessageUtil::fromByteArray(QByteArray(), &readRelation));
    EXPECT_FALSE(NetworkMessageUtil::fromByteArray(QByteArray(), &page));
    EXPECT_FALSE(NetworkMessageUtil::fromByteArray(QByteArray(), &info));
    EXPECT_FALSE(NetworkMessageUtil::fromByteArray(QByteArray(), &chart));
    EXPECT_EQ(log.messages(QtCriticalMsg), QStringList(4, wrongArgs(QByteArray())));

    // User 2 is put before user 1 to show that a plain list keeps its order.
    const QList<UserToRoomRelation> relations{makeRelation(2, 9), makeRelation(1, 9)};
    QList<UserToRoomRelation> readRelations;
    ASSERT_TRUE(NetworkMessageUtil::fromByteArray(NetworkMessageUtil::toByteArray(relations), &readRelations));
    ASSERT_EQ(readRelations.size(), 2);
    EXPECT_EQ(readRelations[0].userId(), 2);
    EXPECT_EQ(readRelations[1].userId(), 1);
}

TEST(NetworkMessageUtilTest, UsersToRoomsChart)
{
    const UsersToRoomsChart chart(7, EntityIdToLastModifiedMap{{1, 10}, {2, 20}}, EntityIdToLastModifiedMap{{9, 90}},
                                  UserToRoomRelationSet(QList<UserToRoomRelation>{makeRelation(2, 9), makeRelation(1, 9)}));
    const QByteArray bytes = NetworkMessageUtil::toByteArray(chart);
    // One id and three nested blocks make up the chart. No element of its own carries the
    // checksum, so the checksum comparison below is a further check on the content read.
    EXPECT_EQ(serializer_test::elementTypes(bytes), (QList<ArgType::Value>{ArgType::Int64, ArgType::ByteArray,
                                                                           ArgType::ByteArray, ArgType::ByteArray}));
    UsersToRoomsChart read;
    ASSERT_TRUE(NetworkMessageUtil::fromByteArray(bytes, &read));
    EXPECT_EQ(read.targetUserId(), 7);
    EXPECT_EQ(read.userIdToLastModifiedPairs(), chart.userIdToLastModifiedPairs());
    EXPECT_EQ(read.roomIdToLastModifiedPairs(), chart.roomIdToLastModifiedPairs());
    EXPECT_EQ(read.userToRoomRelations(), chart.userToRoomRelations());
    EXPECT_EQ(read.checksum(), chart.checksum());

    ArgList damaged;
    damaged.appendInt64(7);
    // 20 bytes break the multiple-of-8 rule of the raw id map. The map reader logs the length
    // first, then the chart reader logs the whole list, so the order of the two lines matters.
    damaged.appendByteArray(QByteArray(20, '\0'));
    damaged.appendByteArray(QByteArray());
    damaged.appendByteArray(QByteArray());
    testkit::LogCapture log;
    EXPECT_FALSE(NetworkMessageUtil::fromByteArray(damaged.data(), &read));
    EXPECT_EQ(log.messages(QtCriticalMsg),
              (QStringList{"Invalid byteArray.length(): 20", wrongArgs(damaged.data())}));
    EXPECT_EQ(read.targetUserId(), 7);

    // Like a relation, a default-built chart has no null form: it is written in full and reads
    // back as not null.
    ASSERT_TRUE(NetworkMessageUtil::fromByteArray(NetworkMessageUtil::toByteArray(UsersToRoomsChart()), &read));
    EXPECT_FALSE(read.isNull());
}
