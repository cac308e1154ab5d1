/*
 * Pins down the wire form and debug text of the messages that link users to rooms: joining,
 * leaving, the moderator, archived, pinned and muted flags, and the users-to-rooms chart. Tables
 * pair a message type with argument lists and the expected text, and the checkers from the support
 * header run them row by row. The expected bytes are assembled here by hand through Args and small
 * helpers, so a changed element order or type shows up as a mismatch. Only the relation properties
 * are serialized by their own class, which leaves their inner layout outside these tests.
 */
#include "RoomsTestSupport.h"

#include "user_to_room_relation/AddUserToPublicRoomRequest.h"
#include "user_to_room_relation/AddUserToPublicRoomsRequest.h"
#include "user_to_room_relation/AddUserToPublicRoomsResponse.h"
#include "user_to_room_relation/RemoveUserFromPublicRoomRequest.h"
#include "user_to_room_relation/SetPublicRoomModeratorRequest.h"
#include "user_to_room_relation/SetRoomArchivedRequest.h"
#include "user_to_room_relation/SetRoomNotificationsMutedRequest.h"
#include "user_to_room_relation/SetRoomPinnedRequest.h"
#include "user_to_room_relation/UsersToRoomsChartRequest.h"
#include "user_to_room_relation/UsersToRoomsChartResponse.h"

#include <QtEndian>

using namespace client_server_protocol;
using namespace rooms_test;

namespace {

// Debug text of a ResponseError that reports no error. The chart responses print it too, although
// they carry no error element on the wire.
const QString kNoError = QStringLiteral("m_error=ResponseError[m_errorCode=0, m_errorText=]");

// An id-to-time map as the peer writes it: 16 bytes per entry, key then value, each a
// little-endian signed 64-bit number, in ascending key.
QByteArray pairBytes(const QList<std::pair<qint64, qint64>> &pairs)
{
    // Entries are written in the order given, without sorting, so a caller has to pass the keys
    // ascending to get the expected form. For {{20, 1000}, {21, 1100}} the result is 32 bytes: 14
    // and seven zeros for key 20, then e8 03 and six zeros for 1000, and the same again for the
    // second pair.
    QByteArray bytes;
    for (const auto &[key, value] : pairs) {
        // One buffer serves for key and value in turn, since append() copies it at once. The
        // explicit length of 8 matters: small numbers contain zero bytes, and an append without a
        // length would stop at the first of them.
        char word[8];
        qToLittleEndian<qint64>(key, word);
        bytes.append(word, 8);
        qToLittleEndian<qint64>(value, word);
        bytes.append(word, 8);
    }
    return bytes;
}

// Sets the pinned flag and leaves the other properties at their defaults, so test relations differ
// only in their ids and in that flag.
UserToRoomRelation membership(qint64 userId, qint64 roomId, bool isPinned)
{
    UserToRoomRelationProperties properties;
    properties.setPinned(isPinned);
    return UserToRoomRelation(userId, roomId, properties);
}

// The property bytes come from the class under test itself. The tests therefore fix where those
// bytes stand in a relation, third after the two ids, but not what is inside them.
QByteArray relationBytes(const UserToRoomRelation &relation)
{
    return Args()
        .i64(relation.userId())
        .i64(relation.roomId())
        .bytes(relation.properties().toByteArray())
        .list()
        .data();
}

// The relations are passed with user 21 before user 20, while chartBytes() lists user 20 first.
// The two agree only because the set puts its relations in order. Ids, times and relations here
// have to be kept in step with chartBytes() by hand.
UsersToRoomsChart chart()
{
    return UsersToRoomsChart(
        20, EntityIdToLastModifiedMap{{20, 1000}, {21, 1100}}, EntityIdToLastModifiedMap{{10, 2000}},
        UserToRoomRelationSet(QList<UserToRoomRelation>{membership(21, 10, false), membership(20, 10, true)}));
}

// Two encodings meet in one chart: the two time maps are packed by pairBytes(), whereas the
// relations form a list whose elements are themselves serialized lists. That makes three levels
// for a relation: chart, relation list, single relation. A new chart field needs its element added
// here at the same position.
QByteArray chartBytes()
{
    return Args()
        .i64(20)
        .bytes(pairBytes({{20, 1000}, {21, 1100}}))
        .bytes(pairBytes({{10, 2000}}))
        .bytes(Args()
                   .bytes(relationBytes(membership(20, 10, true)))
                   .bytes(relationBytes(membership(21, 10, false)))
                   .list()
                   .data())
        .list()
        .data();
}

// Fits only responses that end with the error, because the closing bracket follows it directly.
// With "SetRoomPinnedResponse" and 5 it gives "SetRoomPinnedResponse[m_requestId=5, " followed by
// kNoError and "]". Responses with further fields spell out their text in the table instead.
QString responseText(const char *className, int requestId)
{
    return QString::fromLatin1(className) + QStringLiteral("[m_requestId=%1, ").arg(requestId) + kNoError + "]";
}

} // namespace

// Each row gives a message, its type, the argument list it must be written as and its debug text.
// The same ids appear in different orders: add and remove put the user before the room, the
// moderator request puts the room first, and since both are Int64 only the values 20 and 10 tell
// them apart.
TEST(MembershipMessagesTest, RoundTrip)
{
    const QByteArray checksum = chart().checksum();
    // The checksum is a value in the table below, where it is expected as raw bytes on the wire
    // and as 40 hex digits in the text. Stopping here keeps an empty checksum from turning that
    // row into a copy of the empty-checksum row.
    ASSERT_EQ(checksum.size(), 20);

    // The rows on several rooms show a difference worth keeping: the request holds a set, so {5,
    // 3, 5} is written as {3, 5}, while the response holds a list and writes 5, 3, 5 unchanged. A
    // ResponseError built from a text alone gets code 1. A response with an error still writes its
    // id list, empty, because the reader refuses a list without that element.
    const RoundTrip cases[] = {
        {std::make_shared<AddUserToPublicRoomRequest>(1, 20, 10), NetworkMessageType::AddUserToPublicRoomRequest,
         Args().i32(1).i64(20).i64(10), "AddUserToPublicRoomRequest[m_userId=20, m_roomId=10]"},
        {std::make_shared<AddUserToPublicRoomResponse>(1, ResponseError()),
         NetworkMessageType::AddUserToPublicRoomResponse, Args().i32(1).noError(),
         responseText("AddUserToPublicRoomResponse", 1)},
        {std::make_shared<AddUserToPublicRoomsRequest>(2, 20, FlatSet<qint64>(QList<qint64>{5, 3, 5})),
         NetworkMessageType::AddUserToPublicRoomsRequest, Args().i32(2).i64(20).i64s({3, 5}),
         "AddUserToPublicRoomsRequest[m_userId=20, m_roomIds={3,5}]"},
        {std::make_shared<AddUserToPublicRoomsResponse>(2, ResponseError(), QList<qint64>{5, 3, 5}),
         NetworkMessageType::AddUserToPublicRoomsResponse, Args().i32(2).noError().i64s({5, 3, 5}),
         "AddUserToPublicRoomsResponse[m_requestId=2, " + kNoError + ", m_userAddedToRoomIds={5,3,5}]"},
        {std::make_shared<AddUserToPublicRoomsResponse>(2, ResponseError("Denied")),
         NetworkMessageType::AddUserToPublicRoomsResponse, Args().i32(2).error(1, "Denied").i64s({}),
         "AddUserToPublicRoomsResponse[m_requestId=2, m_error=ResponseError[m_errorCode=1, m_errorText=Denied], "
         "m_userAddedToRoomIds={}]"},
        {std::make_shared<RemoveUserFromPublicRoomRequest>(3, 20, 10),
         NetworkMessageType::RemoveUserFromPublicRoomRequest, Args().i32(3).i64(20).i64(10),
         "RemoveUserFromPublicRoomRequest[m_userId=20, m_roomId=10]"},
        {std::make_shared<RemoveUserFromPublicRoomResponse>(3, ResponseError()),
         NetworkMessageType::RemoveUserFromPublicRoomResponse, Args().i32(3).noError(),
         responseText("RemoveUserFromPublicRoomResponse", 3)},
        {std::make_shared<SetPublicRoomModeratorRequest>(1, 10, 20, true),
         NetworkMessageType::SetPublicRoomModeratorRequest, Args().i32(1).i64(10).i64(20).b(true),
         "SetPublicRoomModeratorRequest[requestId()=1, m_roomId=10, m_targetUserId=20, m_isModerator=true]"},
        {std::make_shared<SetPublicRoomModeratorResponse>(1, ResponseError()),
         NetworkMessageType::SetPublicRoomModeratorResponse, Args().i32(1).noError(),
         responseText("SetPublicRoomModeratorResponse", 1)},
        {std::make_shared<SetRoomArchivedRequest>(4, 42, true), NetworkMessageType::SetRoomArchivedRequest,
         Args().i32(4).i64(42).b(true), "SetRoomArchivedRequest[m_roomId=42, m_isRoomArchived=true]"},
        {std::make_shared<SetRoomArchivedRequest>(4, 42, false), NetworkMessageType::SetRoomArchivedRequest,
         Args().i32(4).i64(42).b(false), "SetRoomArchivedRequest[m_roomId=42, m_isRoomArchived=false]"},
        {std::make_shared<SetRoomArchivedResponse>(4, ResponseError()), NetworkMessageType::SetRoomArchivedResponse,
         Args().i32(4).noError(), responseText("SetRoomArchivedResponse", 4)},
        {std::make_shared<SetRoomPinnedRequest>(5, 42, true), NetworkMessageType::SetRoomPinnedRequest,
         Args().i32(5).i64(42).b(true), "SetRoomPinnedRequest[m_roomId=42, m_isRoomPinned=true]"},
        {std::make_shared<SetRoomPinnedResponse>(5, ResponseError()), NetworkMessageType::SetRoomPinnedResponse,
         Args().i32(5).noError(), responseText("SetRoomPinnedResponse", 5)},
        {std::make_shared<SetRoomNotificationsMutedRequest>(6, 42, true),
         NetworkMessageType::SetRoomNotificationsMutedRequest, Args().i32(6).i64(42).b(true),
         "SetRoomNotificationsMutedRequest[m_roomId=42, m_isRoomNotificationsMuted=true]"},
        {std::make_shared<SetRoomNotificationsMutedResponse>(6, ResponseError()),
         NetworkMessageType::SetRoomNotificationsMutedResponse, Args().i32(6).noError(),
         responseText("SetRoomNotificationsMutedResponse", 6)},
        {std::make_shared<UsersToRoomsChartRequest>(7, checksum), NetworkMessageType::UsersToRoomsChartRequest,
         Args().i32(7).bytes(checksum),
         "UsersToRoomsChartRequest[requestId()=7, m_slaveChartChecksum=" + QString::fromLatin1(checksum.toHex()) + "]"},
        {std::make_shared<UsersToRoomsChartRequest>(8, QByteArray()), NetworkMessageType::UsersToRoomsChartRequest,
         Args().i32(8).bytes({}), "UsersToRoomsChartRequest[requestId()=8, m_slaveChartChecksum=]"},
        {std::make_shared<UsersToRoomsChartResponse>(9, chart()), NetworkMessageType::UsersToRoomsChartResponse,
         Args().i32(9).bytes(chartBytes()),
         "UsersToRoomsChartResponse[m_requestId=9, " + kNoError + ", m_chart=" + chart().toString() + "]"},
        // The null chart travels as empty bytes.
        {std::make_shared<UsersToRoomsChartResponse>(10, UsersToRoomsChart()),
         NetworkMessageType::UsersToRoomsChartResponse, Args().i32(10).bytes({}),
         "UsersToRoomsChartResponse[m_requestId=10, " + kNoError + ", m_chart=" + UsersToRoomsChart().toString() + "]"},
    };
    for (const RoundTrip &c : cases)
        checkRoundTrip(c);
}

// Reads hand-built lists and asks the getters directly. The ids in a message differ from each
// other, so two fields of the same type read in the wrong order would be noticed.
TEST(MembershipMessagesTest, ReadKeepsFields)
{
    // Room 10 stands before user 20 here, the reverse of the add request below. The reader's type
    // check cannot catch a swap of two Int64 elements, so the getters have to.
    const SetPublicRoomModeratorRequest moderator =
        SetPublicRoomModeratorRequest::fromArgs(Args().i32(1).i64(10).i64(20).b(true));
    EXPECT_EQ(moderator.roomId(), 10);
    EXPECT_EQ(moderator.targetUserId(), 20);
    EXPECT_TRUE(moderator.isModerator());

    const AddUserToPublicRoomRequest add = AddUserToPublicRoomRequest::fromArgs(Args().i32(1).i64(20).i64(10));
    EXPECT_EQ(add.userId(), 20);
    EXPECT_EQ(add.roomId(), 10);

    const AddUserToPublicRoomsResponse added =
        AddUserToPublicRoomsResponse::fromArgs(Args().i32(2).noError().i64s({5, 3, 5}));
    EXPECT_EQ(added.userAddedToRoomIds(), (QList<qint64>{5, 3, 5}));

    // The list holds just a request id and the chart bytes. There is no error element, so error()
    // has to report success from its default.
    const UsersToRoomsChartResponse response = UsersToRoomsChartResponse::fromArgs(Args().i32(9).bytes(chartBytes()));
    // A refused list would give a null response, and the field checks after this would then only
    // repeat the same failure, so the test ends here in that case.
    ASSERT_FALSE(response.isNull());
    EXPECT_FALSE(response.error().hasError());
    EXPECT_EQ(response.chart().targetUserId(), 20);
    EXPECT_EQ(response.chart().userIdToLastModifiedPairs(), (EntityIdToLastModifiedMap{{20, 1000}, {21, 1100}}));
    EXPECT_EQ(response.chart().roomIdToLastModifiedPairs(), (EntityIdToLastModifiedMap{{10, 2000}}));
    EXPECT_EQ(response.chart().userToRoomRelations(), chart().userToRoomRelations());
    // The checksum must survive the trip through bytes. The decoded chart got its relations as
    // user 20 then 21, the built one as 21 then 20, and both must yield the same value.
    EXPECT_EQ(response.chart().checksum(), chart().checksum());

    // Null exists on two levels: the response itself is valid and has no error, yet its chart is
    // null. Code that handles the response has to test the chart separately.
    const UsersToRoomsChartResponse current = UsersToRoomsChartResponse::fromArgs(Args().i32(10).bytes({}));
    EXPECT_FALSE(current.isNull());
    EXPECT_TRUE(current.chart().isNull());
    EXPECT_FALSE(current.error().hasError());

    EXPECT_TRUE(UsersToRoomsChartResponse().chart().isNull());
    EXPECT_EQ(SetRoomPinnedRequest().toString(), "SetRoomPinnedRequest[Null]");
    EXPECT_EQ(SetPublicRoomModeratorRequest().toString(), "SetPublicRoomModeratorRequest[Null]");
}

// The flag is taken from the third element only when the list has exactly three elements. With two
// it is false, and with four it is false as well, even if the third element is true. Both short
// and long lists are accepted, so this differs from the usual rule that surplus elements change
// nothing.
TEST(MembershipMessagesTest, RoomFlagIsReadOnlyFromThreeElements)
{
    // Three requests share the same reading rule, so one set of cases runs for each of them and
    // only the type and the text differ.
    struct FlagRequest
    {
        NetworkMessageType::Value type;
        const char *text; // with %1 for the flag
    };
    const FlagRequest requests[] = {
        {NetworkMessageType::SetRoomArchivedRequest, "SetRoomArchivedRequest[m_roomId=42, m_isRoomArchived=%1]"},
        {NetworkMessageType::SetRoomPinnedRequest, "SetRoomPinnedRequest[m_roomId=42, m_isRoomPinned=%1]"},
        {NetworkMessageType::SetRoomNotificationsMutedRequest,
         "SetRoomNotificationsMutedRequest[m_roomId=42, m_isRoomNotificationsMuted=%1]"},
    };
    for (const FlagRequest &r : requests) {
        // The texts contain room 42, so the lists below must use that id too.
        const QString off = QString::fromLatin1(r.text).arg("false");
        const QString on = QString::fromLatin1(r.text).arg("true");
        // What a list without a usable flag is written back as: always three elements, with false
        // filled in. Reading {7, 42} and writing it again therefore gives {7, 42, false}.
        const ArgList written = Args().i32(7).i64(42).b(false);
        // Compare the third and fifth rows. A third element of another type is ignored when a
        // fourth follows, because the flag is not read at all, but in a list of exactly three it
        // makes the whole message refused. The room id has no such leeway: it must be present and
        // an Int64.
        const Received cases[] = {
            accepted(r.type, Args().i32(7).i64(42), written, off),
            accepted(r.type, Args().i32(7).i64(42).b(true), Args().i32(7).i64(42).b(true), on),
            accepted(r.type, Args().i32(7).i64(42).b(true).i32(1), written, off),
            accepted(r.type, Args().i32(7).i64(42).str("x").i32(1), written, off),
            refused(r.type, Args().i32(7).i64(42).i32(1)),
            refused(r.type, Args().i32(7).i32(42).b(true)),
            refused(r.type, Args().i32(7)),
        };
        for (const Received &c : cases)
            checkReceived(c);
    }
}

// An accepted case names the list received, the list written back and the debug text. The first
// two differ here in the rows with surplus elements, which are dropped on rewriting, and in the id
// set, which comes back sorted and without the repeated 5.
TEST(MembershipMessagesTest, LenientElements)
{
    const Received cases[] = {
        accepted(NetworkMessageType::AddUserToPublicRoomsRequest, Args().i32(1).i64(20).i64s({5, 3, 5}),
                 Args().i32(1).i64(20).i64s({3, 5}), "AddUserToPublicRoomsRequest[m_userId=20, m_roomIds={3,5}]"),
        // The added rooms keep the order and repeats received.
        accepted(NetworkMessageType::AddUserToPublicRoomsResponse, Args().i32(2).noError().i64s({5, 3, 5}).i64(1),
                 Args().i32(2).noError().i64s({5, 3, 5}),
                 "AddUserToPublicRoomsResponse[m_requestId=2, " + kNoError + ", m_userAddedToRoomIds={5,3,5}]"),
        accepted(NetworkMessageType::AddUserToPublicRoomRequest, Args().i32(1).i64(20).i64(10).b(true),
                 Args().i32(1).i64(20).i64(10), "AddUserToPublicRoomRequest[m_userId=20, m_roomId=10]"),
        accepted(NetworkMessageType::UsersToRoomsChartResponse, Args().i32(10).bytes({}).i32(3),
                 Args().i32(10).bytes({}),
                 "UsersToRoomsChartResponse[m_requestId=10, " + kNoError +
                     ", m_chart=" + UsersToRoomsChart().toString() + "]"),
    };
    for (const Received &c : cases)
        checkReceived(c);
}

// Every list here must be refused as a whole. Where a row lists log lines, the innermost reader's
// line comes first and the message's own line last, since each level reports after the one below
// it has failed.
TEST(MembershipMessagesTest, MalformedInput)
{
    const QByteArray notAList("\x42\x01");
    // A proper list, but with one element where a chart has four. The bytes decode, so the chart
    // reader is the one to complain about the arguments, then the message.
    const ArgList shortChart = Args().i64(20);
    // A map entry takes 16 bytes, so 15 bytes cannot hold whole entries. The failure passes
    // through three levels and leaves three lines: the map's length, the chart's arguments, the
    // message's arguments.
    const ArgList oddMapChart = Args().i64(20).bytes(QByteArray(15, '\0')).bytes({}).bytes({});
    // Elements are not converted between types: Int32 for an Int64 id, Int8 for a Bool and a
    // string for a ByteArray are all refused. The list of added rooms is required even beside an
    // error, so {2, error "Denied"} fails where the same list with an empty id list is read.
    const Received cases[] = {
        refused(NetworkMessageType::AddUserToPublicRoomRequest, Args().i32(1).i64(20)),
        refused(NetworkMessageType::AddUserToPublicRoomRequest, Args().i32(1).i64(20).i32(10)),
        refused(NetworkMessageType::AddUserToPublicRoomResponse, Args().i32(1)),
        refused(NetworkMessageType::AddUserToPublicRoomsRequest, Args().i32(2).i64(20)),
        refused(NetworkMessageType::AddUserToPublicRoomsRequest, Args().i32(2).i64(20).i64(3)),
        refused(NetworkMessageType::AddUserToPublicRoomsResponse, Args().i32(2).noError()),
        refused(NetworkMessageType::AddUserToPublicRoomsResponse, Args().i32(2).error(1, "Denied")),
        refused(NetworkMessageType::RemoveUserFromPublicRoomRequest, Args().i32(3).i64(20)),
        refused(NetworkMessageType::RemoveUserFromPublicRoomResponse, Args().str("3")),
        refused(NetworkMessageType::SetPublicRoomModeratorRequest, Args().i32(1).i64(10).i64(20)),
        refused(NetworkMessageType::SetPublicRoomModeratorRequest, Args().i32(1).i64(10).i64(20).i8(1)),
        refused(NetworkMessageType::SetPublicRoomModeratorResponse, Args().i32(1)),
        refused(NetworkMessageType::SetRoomArchivedResponse, Args().i32(1)),
        refused(NetworkMessageType::SetRoomPinnedResponse, Args().i32(1)),
        refused(NetworkMessageType::SetRoomNotificationsMutedResponse, Args().i32(1)),
        refused(NetworkMessageType::UsersToRoomsChartRequest, Args().i32(7)),
        refused(NetworkMessageType::UsersToRoomsChartRequest, Args().i32(7).str("abc")),
        refused(NetworkMessageType::UsersToRoomsChartResponse, Args().i32(9)),
        refused(NetworkMessageType::UsersToRoomsChartResponse, Args().i32(9).i64(5)),
        refused(NetworkMessageType::UsersToRoomsChartResponse, Args().i32(9).bytes(notAList),
                {"Cannot create args", wrongArgs(Args().i32(9).bytes(notAList))}),
        refused(NetworkMessageType::UsersToRoomsChartResponse, Args().i32(9).bytes(shortChart.data()),
                {wrongArgs(shortChart), wrongArgs(Args().i32(9).bytes(shortChart.data()))}),
        refused(NetworkMessageType::UsersToRoomsChartResponse, Args().i32(9).bytes(oddMapChart.data()),
                {"Invalid byteArray.length(): 15", wrongArgs(oddMapChart),
                 wrongArgs(Args().i32(9).bytes(oddMapChart.data()))}),
    };
    for (const Received &c : cases)
        checkReceived(c);
}
