/*
 * Tests the messages that create, rename, delete, clone and fetch rooms. Tables of round trips fix
 * the written elements and debug text, tables of received lists fix what the readers accept,
 * normalize or refuse, and a last test looks at the log entry a refusal leaves. Rooms and
 * relations are nested as serialized lists inside the message, and the helpers rebuild that
 * nesting by hand for the expected bytes. A failed read gives a null message and a critical log
 * line instead of a partly filled object.
 */
#include "RoomsTestSupport.h"

#include "room/ClonePublicRoomRequest.h"
#include "room/ClonePublicRoomResponse.h"
#include "room/CreatePrivateRoomRequest.h"
#include "room/CreatePrivateRoomResponse.h"
#include "room/CreatePublicRoomRequest.h"
#include "room/CreatePublicRoomResponse.h"
#include "room/DeleteRoomRequest.h"
#include "room/RenamePublicRoomRequest.h"
#include "room/RoomsByRoomIdsRequest.h"
#include "room/RoomsByRoomIdsResponse.h"

using namespace client_server_protocol;
using namespace rooms_test;

namespace {

// Text of a ResponseError without an error, used inside the expected texts of successful
// responses.
const QString kNoError = QStringLiteral("m_error=ResponseError[m_errorCode=0, m_errorText=]");

// Carries values that differ from the defaults, including one Denied permission deep in its
// properties, which a later test looks up again after decoding. Created and modified times differ
// so that a swap would show.
Room publicRoom()
{
    RoomPermissions permissions;
    permissions.setState(RoomPermissionKey::CanShareScreen, PermissionState::Denied);
    return Room(8, RoomType::Public, QStringLiteral("Lobby"), RoomProperties(permissions, true, false, true), 1000,
                2000);
}

// The counterpart with an empty name and default properties. Its id 3 is below the 8 of the public
// room, so it must come first in any RoomSet, whatever the order of insertion.
Room privateRoom()
{
    return Room(3, RoomType::Private, QString(), RoomProperties(), 500, 600);
}

// The third argument sets the moderator flag here. The helper of the same name in the membership
// tests sets the pinned flag, and the unnamed namespaces keep the two apart.
UserToRoomRelation membership(qint64 userId, qint64 roomId, bool isModerator)
{
    UserToRoomRelationProperties properties;
    properties.setModerator(isModerator);
    return UserToRoomRelation(userId, roomId, properties);
}

// One room as the peer writes it: id, type, name, properties, created, last modified.
QByteArray roomBytes(const Room &room)
{
    // The type goes out as one signed byte and the times as Int64. The property bytes are produced
    // by the class itself, so only their position as the fifth of seven steps in this chain, after
    // the name, is checked, not their content.
    return Args()
        .i64(room.roomId())
        .i8(static_cast<signed char>(room.roomType().value()))
        .str(room.roomName())
        .bytes(room.properties().toByteArray())
        .i64(room.createdUtcMillis())
        .i64(room.lastModifiedUtcMillis())
        .list()
        .data();
}

// Has the same three elements as a relation inside a chart: user, room, properties.
QByteArray relationBytes(const UserToRoomRelation &relation)
{
    return Args()
        .i64(relation.userId())
        .i64(relation.roomId())
        .bytes(relation.properties().toByteArray())
        .list()
        .data();
}

} // namespace

// Covers the requests and responses with valid content, including default-built and failed
// responses, which must be writable and readable like any other.
TEST(RoomMessagesTest, RoundTrip)
{
    // Built out of order and with the public room twice. The expected bytes hold two rooms, 3 and
    // then 8, so the set has to sort by id and drop the repeat before writing.
    const RoomSet rooms(QList<Room>{publicRoom(), privateRoom(), publicRoom()});
    // Given as (5, 8), (2, 8), (2, 3) and expected on the wire as (2, 3), (2, 8), (5, 8), written
    // as user and room.
    const UserToRoomRelationSet relations(
        QList<UserToRoomRelation>{membership(5, 8, true), membership(2, 8, false), membership(2, 3, false)});

    // A created id of -1 means that no room was made; it is written beside an error and by a
    // default response. An error from a text alone has code 1, while an explicit code such as 4 is
    // kept. The rooms response writes no error element, although its debug text shows one, and its
    // empty sets travel as empty byte arrays.
    const RoundTrip cases[] = {
        {std::make_shared<CreatePublicRoomRequest>(7, QStringLiteral("Lobby")),
         NetworkMessageType::CreatePublicRoomRequest, Args().i32(7).str("Lobby"),
         "CreatePublicRoomRequest[m_roomName=Lobby]"},
        {std::make_shared<CreatePublicRoomResponse>(7, 12), NetworkMessageType::CreatePublicRoomResponse,
         Args().i32(7).noError().i64(12),
         "CreatePublicRoomResponse[m_requestId=7, " + kNoError + ", m_createdRoomId=12]"},
        {std::make_shared<CreatePublicRoomResponse>(8, ResponseError("Name taken")),
         NetworkMessageType::CreatePublicRoomResponse, Args().i32(8).error(1, "Name taken").i64(-1),
         "CreatePublicRoomResponse[m_requestId=8, m_error=ResponseError[m_errorCode=1, m_errorText=Name taken], "
         "m_createdRoomId=-1]"},
        {std::make_shared<CreatePublicRoomResponse>(), NetworkMessageType::CreatePublicRoomResponse,
         Args().i32(0).noError().i64(-1),
         "CreatePublicRoomResponse[m_requestId=0, " + kNoError + ", m_createdRoomId=-1]"},
        {std::make_shared<CreatePrivateRoomRequest>(9, 44), NetworkMessageType::CreatePrivateRoomRequest,
         Args().i32(9).i64(44), "CreatePrivateRoomRequest[m_userId=44]"},
        {std::make_shared<CreatePrivateRoomResponse>(9, ResponseError(), 55),
         NetworkMessageType::CreatePrivateRoomResponse, Args().i32(9).noError().i64(55),
         "CreatePrivateRoomResponse[m_requestId=9, " + kNoError + ", m_createdRoomId=55]"},
        {std::make_shared<CreatePrivateRoomResponse>(9, ResponseError(4, "Denied")),
         NetworkMessageType::CreatePrivateRoomResponse, Args().i32(9).error(4, "Denied").i64(-1),
         "CreatePrivateRoomResponse[m_requestId=9, m_error=ResponseError[m_errorCode=4, m_errorText=Denied], "
         "m_createdRoomId=-1]"},
        {std::make_shared<RenamePublicRoomRequest>(10, 8, QStringLiteral("Hall")),
         NetworkMessageType::RenamePublicRoomRequest, Args().i32(10).i64(8).str("Hall"),
         "RenamePublicRoomRequest[m_roomId=8, m_roomName=Hall]"},
        {std::make_shared<RenamePublicRoomResponse>(10, ResponseError()), NetworkMessageType::RenamePublicRoomResponse,
         Args().i32(10).noError(), "RenamePublicRoomResponse[m_requestId=10, " + kNoError + "]"},
        {std::make_shared<DeleteRoomRequest>(11, 8), NetworkMessageType::DeleteRoomRequest, Args().i32(11).i64(8),
         "DeleteRoomRequest[m_roomId=8]"},
        {std::make_shared<DeleteRoomResponse>(11, ResponseError(3, "No such room")),
         NetworkMessageType::DeleteRoomResponse, Args().i32(11).error(3, "No such room"),
         "DeleteRoomResponse[m_requestId=11, m_error=ResponseError[m_errorCode=3, m_errorText=No such room]]"},
        {std::make_shared<ClonePublicRoomRequest>(12, 8, QStringLiteral("Lobby copy")),
         NetworkMessageType::ClonePublicRoomRequest, Args().i32(12).i64(8).str("Lobby copy"),
         "ClonePublicRoomRequest[m_roomIdToBeCloned=8, m_clonedRoomName=Lobby copy]"},
        {std::make_shared<ClonePublicRoomResponse>(12, 77), NetworkMessageType::ClonePublicRoomResponse,
         Args().i32(12).noError().i64(77),
         "ClonePublicRoomResponse[m_requestId=12, " + kNoError + ", m_createdRoomId=77]"},
        {std::make_shared<ClonePublicRoomResponse>(12, ResponseError("Gone")),
         NetworkMessageType::ClonePublicRoomResponse, Args().i32(12).error(1, "Gone").i64(-1),
         "ClonePublicRoomResponse[m_requestId=12, m_error=ResponseError[m_errorCode=1, m_errorText=Gone], "
         "m_createdRoomId=-1]"},
        {std::make_shared<RoomsByRoomIdsRequest>(13, FlatSet<qint64>(QList<qint64>{5, 3, 5})),
         NetworkMessageType::RoomsByRoomIdsRequest, Args().i32(13).i64s({3, 5}),
         "RoomsByRoomIdsRequest[requestId()=13, m_roomIds={3,5}]"},
        {std::make_shared<RoomsByRoomIdsRequest>(14, FlatSet<qint64>()), NetworkMessageType::RoomsByRoomIdsRequest,
         Args().i32(14).i64s({}), "RoomsByRoomIdsRequest[requestId()=14, m_roomIds={}]"},
        {std::make_shared<RoomsByRoomIdsResponse>(15, rooms, relations), NetworkMessageType::RoomsByRoomIdsResponse,
         Args()
             .i32(15)
             .bytes(Args().bytes(roomBytes(privateRoom())).bytes(roomBytes(publicRoom())).list().data())
             .bytes(Args()
                        .bytes(relationBytes(membership(2, 3, false)))
                        .bytes(relationBytes(membership(2, 8, false)))
                        .bytes(relationBytes(membership(5, 8, true)))
                        .list()
                        .data()),
         "RoomsByRoomIdsResponse[m_requestId=15, " + kNoError + ", m_rooms=" + rooms.toString() +
             ", m_userToRoomRelations=" + relations.toString() + "]"},
        {std::make_shared<RoomsByRoomIdsResponse>(16, RoomSet(), UserToRoomRelationSet()),
         NetworkMessageType::RoomsByRoomIdsResponse, Args().i32(16).bytes(QByteArray()).bytes(QByteArray()),
         "RoomsByRoomIdsResponse[m_requestId=16, " + kNoError + ", m_rooms=" + RoomSet().toString() +
             ", m_userToRoomRelations=" + UserToRoomRelationSet().toString() + "]"},
    };
    for (const RoundTrip &c : cases)
        checkRoundTrip(c);
}

// Reads lists as a peer might send them and checks the getters, above all that order and repeats
// in the input do not reach the caller.
TEST(RoomMessagesTest, ReadKeepsFieldsAndOrdersSets)
{
    const RoomSet rooms(QList<Room>{publicRoom(), privateRoom()});
    const UserToRoomRelationSet relations(QList<UserToRoomRelation>{membership(5, 8, true), membership(2, 8, false)});
    // The peer may send relations unordered and repeated; the set orders them.
    const ArgList args = Args()
                             .i32(4)
                             .bytes(Args().bytes(roomBytes(publicRoom())).bytes(roomBytes(privateRoom())).list().data())
                             .bytes(Args()
                                        .bytes(relationBytes(membership(5, 8, true)))
                                        .bytes(relationBytes(membership(2, 8, false)))
                                        .bytes(relationBytes(membership(5, 8, true)))
                                        .list()
                                        .data());
    const RoomsByRoomIdsResponse read = RoomsByRoomIdsResponse::fromArgs(args);
    // Has to be fatal: the checks below index into the sets, and a refused message would leave
    // those sets empty.
    ASSERT_FALSE(read.isNull());
    EXPECT_EQ(read.requestId(), 4);
    EXPECT_FALSE(read.error().hasError());
    EXPECT_EQ(read.rooms(), rooms);
    // Index 1 is the public room, because sorting by id moves room 3 in front of it although it
    // was sent second. The Denied state has by then passed through the room list, the room, its
    // properties and the permission layer.
    EXPECT_EQ(read.rooms().at(1).properties().specificRoomPermissions().canShareScreen(), PermissionState::Denied);
    // Three relations were sent and two remain, since the repeated (5, 8) counts once.
    EXPECT_EQ(read.userToRoomRelations(), relations);
    EXPECT_EQ(read.userToRoomRelations().at(0).userId(), 2);

    // The list ends after the error, so this also shows that the id falls back to -1 while code
    // and text of the error are kept.
    const CreatePrivateRoomResponse privateRoomResponse =
        CreatePrivateRoomResponse::fromArgs(Args().i32(6).error(2, "x"));
    EXPECT_EQ(privateRoomResponse.requestId(), 6);
    EXPECT_EQ(privateRoomResponse.error(), ResponseError(2, "x"));
    EXPECT_EQ(privateRoomResponse.createdRoomId(), -1);

    // The list holds the source room and then the name for the copy.
    const ClonePublicRoomRequest clone = ClonePublicRoomRequest::fromArgs(Args().i32(3).i64(8).str("Copy"));
    EXPECT_EQ(clone.requestId(), 3);
    EXPECT_EQ(clone.roomIdToBeCloned(), 8);
    EXPECT_EQ(clone.clonedRoomName(), "Copy");
}

// Default-built messages must be safe to print and query. Requests print as Null, while responses
// still hand out defined values.
TEST(RoomMessagesTest, NullMessages)
{
    EXPECT_EQ(CreatePublicRoomRequest().toString(), "CreatePublicRoomRequest[Null]");
    EXPECT_EQ(DeleteRoomRequest().toString(), "DeleteRoomRequest[Null]");
    EXPECT_EQ(RoomsByRoomIdsRequest().toString(), "RoomsByRoomIdsRequest[Null]");
    // The three create and clone responses share -1 as the id for no room, the same value the
    // private room reader fills in for a missing id.
    EXPECT_EQ(CreatePublicRoomResponse().createdRoomId(), -1);
    EXPECT_EQ(CreatePrivateRoomResponse().createdRoomId(), -1);
    EXPECT_EQ(ClonePublicRoomResponse().createdRoomId(), -1);
    // Both getters have to work on a null response and give empty sets, so a caller that loops
    // over them needs no check beforehand.
    EXPECT_TRUE(RoomsByRoomIdsResponse().rooms().isEmpty());
    EXPECT_TRUE(RoomsByRoomIdsResponse().userToRoomRelations().isEmpty());
    EXPECT_TRUE(RoomsByRoomIdsResponse().isNull());
}

// Marks the border between what a reader forgives and what it refuses. An accepted message is
// written back in its full form, so a private room response read from two elements is written with
// three.
TEST(RoomMessagesTest, OptionalAndIgnoredElements)
{
    // One text for two rows: an absent id and an Int32 in its place end the same way. The 5 in the
    // second row is not converted to Int64 but dropped, which leaves -1.
    const QString privateRoomText = "CreatePrivateRoomResponse[m_requestId=7, " + kNoError + ", m_createdRoomId=-1]";
    // For the public and clone responses the id must be sent even with an error, so {7, error
    // "Name taken"} is refused while the same list with -1 at the end is valid. Code that shares a
    // reader between the three responses would have to keep this difference.
    const Received cases[] = {
        // The created id of a private room is optional, and an element of another type
        // there is taken as absent.
        accepted(NetworkMessageType::CreatePrivateRoomResponse, Args().i32(7).noError(),
                 Args().i32(7).noError().i64(-1), privateRoomText),
        accepted(NetworkMessageType::CreatePrivateRoomResponse, Args().i32(7).noError().i32(5),
                 Args().i32(7).noError().i64(-1), privateRoomText),
        // Its twins require it.
        refused(NetworkMessageType::CreatePublicRoomResponse, Args().i32(7).noError()),
        refused(NetworkMessageType::ClonePublicRoomResponse, Args().i32(7).noError()),
        refused(NetworkMessageType::CreatePublicRoomResponse, Args().i32(7).error(1, "Name taken")),
        // Id sets are ordered and freed of repeats.
        accepted(NetworkMessageType::RoomsByRoomIdsRequest, Args().i32(1).i64s({5, 3, 5}), Args().i32(1).i64s({3, 5}),
                 "RoomsByRoomIdsRequest[requestId()=1, m_roomIds={3,5}]"),
        // Elements behind the last one read are ignored.
        accepted(NetworkMessageType::RenamePublicRoomRequest, Args().i32(2).i64(8).str("Hall").i32(99),
                 Args().i32(2).i64(8).str("Hall"), "RenamePublicRoomRequest[m_roomId=8, m_roomName=Hall]"),
        accepted(NetworkMessageType::CreatePublicRoomResponse, Args().i32(2).noError().i64(4).str("more"),
                 Args().i32(2).noError().i64(4),
                 "CreatePublicRoomResponse[m_requestId=2, " + kNoError + ", m_createdRoomId=4]"),
        accepted(NetworkMessageType::RoomsByRoomIdsResponse, Args().i32(3).bytes({}).bytes({}).b(true),
                 Args().i32(3).bytes({}).bytes({}),
                 "RoomsByRoomIdsResponse[m_requestId=3, " + kNoError + ", m_rooms=" + RoomSet().toString() +
                     ", m_userToRoomRelations=" + UserToRoomRelationSet().toString() + "]"),
    };
    for (const Received &c : cases)
        checkReceived(c);
}

// Refusals at the message level and inside the nested bytes. The expected log lines run from the
// innermost reader outwards, and their text is compared as it stands, so the quotation marks in
// the room reader's lines belong to it.
TEST(RoomMessagesTest, MalformedInput)
{
    // A single Int64 where a relation needs three elements. It is wrapped in a relation list and
    // then in the message, so the one fault produces three lines: for this list, for the relation
    // list and for the message.
    const ArgList badRelation = Args().i64(5);
    // The Int32 in place of the id is refused for the clone response, although the private room
    // response accepts the same list. Swapped elements, as in the rename row with the name before
    // the room id, fail because each position has a fixed type. An empty argument list is refused
    // as well.
    const Received cases[] = {
        refused(NetworkMessageType::CreatePublicRoomRequest, Args().i32(1)),
        refused(NetworkMessageType::CreatePublicRoomRequest, Args().i64(1).str("Lobby")),
        refused(NetworkMessageType::CreatePrivateRoomRequest, Args().i32(1).i32(44)),
        refused(NetworkMessageType::CreatePrivateRoomResponse, Args().i32(1)),
        refused(NetworkMessageType::CreatePrivateRoomResponse, Args().i32(1).str("error")),
        refused(NetworkMessageType::RenamePublicRoomRequest, Args().i32(1).i64(8)),
        refused(NetworkMessageType::RenamePublicRoomRequest, Args().i32(1).str("Hall").i64(8)),
        refused(NetworkMessageType::RenamePublicRoomResponse, Args().i32(1)),
        refused(NetworkMessageType::DeleteRoomRequest, Args().i32(1).i32(3)),
        refused(NetworkMessageType::DeleteRoomResponse, Args()),
        refused(NetworkMessageType::ClonePublicRoomRequest, Args().i32(1).i64(8)),
        refused(NetworkMessageType::ClonePublicRoomResponse, Args().i32(1).noError().i32(5)),
        refused(NetworkMessageType::RoomsByRoomIdsRequest, Args().i32(1).i64(5)),
        refused(NetworkMessageType::RoomsByRoomIdsResponse, Args().i32(1).i64(5).bytes({})),
        refused(NetworkMessageType::RoomsByRoomIdsResponse, Args().i32(1).bytes({})),
        // Room bytes that are no list: the room reader's line, then the message's.
        refused(NetworkMessageType::RoomsByRoomIdsResponse, Args().i32(1).bytes("\x42\x01").bytes({}),
                {"\"Cannot create ArgList from QByteArray\"", wrongArgs(Args().i32(1).bytes("\x42\x01").bytes({}))}),
        // All elements are read before the rooms are decoded: a missing or mistyped
        // element is reported alone, whatever the room bytes hold.
        refused(NetworkMessageType::RoomsByRoomIdsResponse, Args().i32(1).bytes("\x42\x01")),
        refused(NetworkMessageType::RoomsByRoomIdsResponse, Args().i32(1).bytes("\x42\x01").i64(2)),
        // A room element that is no ByteArray.
        refused(NetworkMessageType::RoomsByRoomIdsResponse, Args().i32(1).bytes(Args().i64(8).list().data()).bytes({}),
                {"\"Cannot read QByteArray by index 0\"",
                 wrongArgs(Args().i32(1).bytes(Args().i64(8).list().data()).bytes({}))}),
        // A relation that is no (Int64, Int64, ByteArray) list.
        refused(NetworkMessageType::RoomsByRoomIdsResponse,
                Args().i32(1).bytes({}).bytes(Args().bytes(badRelation.data()).list().data()),
                {wrongArgs(badRelation), wrongArgs(Args().bytes(badRelation.data())),
                 wrongArgs(Args().i32(1).bytes({}).bytes(Args().bytes(badRelation.data()).list().data()))}),
        refused(NetworkMessageType::RoomsByRoomIdsResponse, Args().i32(1).bytes({}).bytes("\x42\x01"),
                {"Cannot create args", wrongArgs(Args().i32(1).bytes({}).bytes("\x42\x01"))}),
    };
    for (const Received &c : cases)
        checkReceived(c);
}

// Checks the log entry itself: its severity, its text and the function it names, so that a refusal
// can be traced to the message class that made it.
TEST(RoomMessagesTest, FailureLogNamesTheReader)
{
    // Must exist before the read, or the line written during fromArgs() would not be captured.
    testkit::LogCapture log;
    EXPECT_TRUE(DeleteRoomRequest::fromArgs(Args().i32(1).i32(3)).isNull());
    const QList<testkit::LogCapture::Line> lines = log.lines();
    // Stops the test if nothing was logged, because first() must not be called on an empty list.
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines.first().type, QtCriticalMsg);
    // The text shows type and value of each element, which makes the fault visible: the second one
    // is Int32:3 where the room id has to be an Int64.
    EXPECT_EQ(lines.first().message, "Wrong args: \"ArgList[Int32:1, Int32:3]\"");
    // This is the full signature of the static reader, not just its name. The spelling depends on
    // the compiler, and by default Qt records the function only in debug builds, so this check is
    // sensitive to the build setup.
    EXPECT_EQ(
        lines.first().function,
        "static client_server_protocol::DeleteRoomRequest client_server_protocol::DeleteRoomRequest::fromArgs(const "
        "ArgList &)");

    // Drops the line from the first read; otherwise the final comparison would find two messages
    // instead of one.
    log.clear();
    const CreatePrivateRoomResponse response = CreatePrivateRoomResponse::fromArgs(Args().i32(1));
    EXPECT_TRUE(response.isNull());
    // The list did contain a request id of 1, but a refused read returns a default response, so
    // the id is 0 and nothing of the input is left in it.
    EXPECT_EQ(response.requestId(), 0);
    EXPECT_EQ(log.messages(QtCriticalMsg), QStringList{"Wrong args: \"ArgList[Int32:1]\""});
}
