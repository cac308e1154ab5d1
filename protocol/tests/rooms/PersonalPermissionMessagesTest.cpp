/*
 * Tests the requests that set permissions for a room, for one user in a room, and for one user
 * globally, together with their responses. A permission layer travels as one ByteArray inside the
 * argument list, and permissionBytes() from the support header builds the expected bytes key by
 * key. The tests cover complete layers, layers with missing keys, the older global form and broken
 * bytes. Whatever form a layer arrives in, it is expected to be written back complete and keyed.
 */
#include "RoomsTestSupport.h"
#include "PermissionTestSupport.h"

#include "permissions/SetPersonalGlobalPermissionsRequest.h"
#include "permissions/SetPersonalRoomPermissionsRequest.h"
#include "permissions/SetSpecificRoomPermissionsRequest.h"

using namespace client_server_protocol;
using namespace rooms_test;

// Uses layers in which the states alternate by key (1 Denied, 2 Granted, 3 Inherited, 4 Denied and
// so on), so that a shift by one key changes the bytes.
TEST(PersonalPermissionMessagesTest, RoundTrip)
{
    const RoomPermissions room = somePermissions<RoomPermissions>();
    const GlobalPermissions global = somePermissions<GlobalPermissions>();
    const QString roomText = room.toString();
    // A default-built layer has every key Inherited, which is what the null request below is
    // expected to print and to write.
    const QString inheritedRoomText = RoomPermissions().toString();
    const QString globalText = global.toString();

    // The room and the user in the personal room request are 9 and 7, so the differing orders on
    // the wire and in the text are visible in the numbers. An error built from a text alone is
    // written with code 1.
    const RoundTrip cases[] = {
        {std::make_shared<SetSpecificRoomPermissionsRequest>(3, 8, room),
         NetworkMessageType::SetSpecificRoomPermissionsRequest, Args().i32(3).i64(8).bytes(permissionBytes(room)),
         "SetSpecificRoomPermissionsRequest[m_roomId=8, m_specificRoomPermissions=" + roomText + "]"},
        // The null request carries a complete layer of Inherited states.
        {std::make_shared<SetSpecificRoomPermissionsRequest>(), NetworkMessageType::SetSpecificRoomPermissionsRequest,
         Args().i32(0).i64(0).bytes(permissionBytes(RoomPermissions())),
         "SetSpecificRoomPermissionsRequest[m_roomId=0, m_specificRoomPermissions=" + inheritedRoomText + "]"},
        {std::make_shared<SetSpecificRoomPermissionsResponse>(3, ResponseError()),
         NetworkMessageType::SetSpecificRoomPermissionsResponse, Args().i32(3).noError(),
         "SetSpecificRoomPermissionsResponse[m_requestId=3, m_error=ResponseError[m_errorCode=0, m_errorText=]]"},
        // The user before the room on the wire, the room first in the debug text.
        {std::make_shared<SetPersonalRoomPermissionsRequest>(4, 7, 9, room),
         NetworkMessageType::SetPersonalRoomPermissionsRequest,
         Args().i32(4).i64(7).i64(9).bytes(permissionBytes(room)),
         "SetPersonalRoomPermissionsRequest[m_roomId=9, m_userId=7, m_personalRoomPermissions=" + roomText + "]"},
        {std::make_shared<SetPersonalRoomPermissionsResponse>(4, ResponseError("Not a member")),
         NetworkMessageType::SetPersonalRoomPermissionsResponse, Args().i32(4).error(1, "Not a member"),
         "SetPersonalRoomPermissionsResponse[m_requestId=4, m_error=ResponseError[m_errorCode=1, m_errorText=Not a "
         "member]]"},
        {std::make_shared<SetPersonalGlobalPermissionsRequest>(5, 7, global),
         NetworkMessageType::SetPersonalGlobalPermissionsRequest, Args().i32(5).i64(7).bytes(permissionBytes(global)),
         "SetPersonalGlobalPermissionsRequest[m_userId=7, m_personalGlobalPermissions=" + globalText + "]"},
        {std::make_shared<SetPersonalGlobalPermissionsResponse>(5, ResponseError()),
         NetworkMessageType::SetPersonalGlobalPermissionsResponse, Args().i32(5).noError(),
         "SetPersonalGlobalPermissionsResponse[m_requestId=5, m_error=ResponseError[m_errorCode=0, m_errorText=]]"},
    };
    for (const RoundTrip &c : cases)
        checkRoundTrip(c);
}

// Compares whole layers after reading, not only ids, so a state assigned to the wrong key is found
// even if the message is otherwise accepted.
TEST(PersonalPermissionMessagesTest, ReadKeepsFields)
{
    const RoomPermissions room = somePermissions<RoomPermissions>();
    const SetPersonalRoomPermissionsRequest request =
        SetPersonalRoomPermissionsRequest::fromArgs(Args().i32(4).i64(7).i64(9).bytes(permissionBytes(room)));
    EXPECT_EQ(request.requestId(), 4);
    EXPECT_EQ(request.userId(), 7);
    EXPECT_EQ(request.roomId(), 9);
    EXPECT_EQ(request.personalRoomPermissions(), room);

    const GlobalPermissions global = somePermissions<GlobalPermissions>();
    const SetPersonalGlobalPermissionsRequest globalRequest =
        SetPersonalGlobalPermissionsRequest::fromArgs(Args().i32(5).i64(7).bytes(permissionBytes(global)));
    EXPECT_EQ(globalRequest.userId(), 7);
    EXPECT_EQ(globalRequest.personalGlobalPermissions(), global);

    // A default request returns a usable layer equal to a default-built one, so callers can query
    // permissions without testing for null first.
    EXPECT_EQ(SetSpecificRoomPermissionsRequest().specificRoomPermissions(), RoomPermissions());
    EXPECT_EQ(SetPersonalGlobalPermissionsRequest().personalGlobalPermissions(), GlobalPermissions());
    EXPECT_EQ(SetPersonalRoomPermissionsRequest().toString(), "SetPersonalRoomPermissionsRequest[Null]");
}

// Shows which incomplete layers are accepted and what they become. The message after reading is
// complete, so the rewritten bytes are longer than the ones received.
TEST(PersonalPermissionMessagesTest, PartialAndOlderLayers)
{
    // Keys the bytes lack are Inherited.
    RoomPermissions partial;
    // Keys 1 and 25 leave a gap of 23 keys. A reader that went by position instead of by key would
    // put Denied on key 2.
    partial.setState(RoomPermissionKey::Value(1), PermissionState::Granted);
    partial.setState(RoomPermissionKey::Value(25), PermissionState::Denied);
    // The braced list selects the overload that writes just the pairs given, here two entries.
    // Passing the layer itself, as the expected side does with partial, writes an entry for each
    // key up to the key count.
    const QByteArray partialBytes = permissionBytes({{1, PermissionState::Granted}, {25, PermissionState::Denied}});

    GlobalPermissions onlyFirst;
    onlyFirst.setState(GlobalPermissionKey::Value(1), PermissionState::Granted);

    // The older global form: two Bools.
    const QByteArray olderBytes = Args().b(true).b(false).list().data();
    // The first Bool is read as the permission to create private rooms, the second as the one for
    // public rooms; true becomes Granted and false Denied.
    const GlobalPermissions older = GlobalPermissions::fromByteArray(olderBytes);
    // These two checks come before the table because its last row takes its expected bytes and
    // text from this very object. Without them a wrong reading of the Bools would be compared with
    // itself and pass.
    ASSERT_EQ(older.canCreatePrivateRoom(), PermissionState::Granted);
    ASSERT_EQ(older.canCreatePublicRoom(), PermissionState::Denied);

    // Empty bytes are a valid layer with all keys Inherited, but the ByteArray element itself must
    // be there. The last row turns the two Bools into the keyed form, so a message read in the
    // older form is never written back in it.
    const Received cases[] = {
        accepted(NetworkMessageType::SetSpecificRoomPermissionsRequest, Args().i32(3).i64(8).bytes(partialBytes),
                 Args().i32(3).i64(8).bytes(permissionBytes(partial)),
                 "SetSpecificRoomPermissionsRequest[m_roomId=8, m_specificRoomPermissions=" + partial.toString() + "]"),
        accepted(NetworkMessageType::SetPersonalRoomPermissionsRequest, Args().i32(4).i64(7).i64(9).bytes({}),
                 Args().i32(4).i64(7).i64(9).bytes(permissionBytes(RoomPermissions())),
                 "SetPersonalRoomPermissionsRequest[m_roomId=9, m_userId=7, m_personalRoomPermissions=" +
                     RoomPermissions().toString() + "]"),
        accepted(NetworkMessageType::SetPersonalGlobalPermissionsRequest,
                 Args().i32(5).i64(7).bytes(permissionBytes({{1, PermissionState::Granted}})),
                 Args().i32(5).i64(7).bytes(permissionBytes(onlyFirst)),
                 "SetPersonalGlobalPermissionsRequest[m_userId=7, m_personalGlobalPermissions=" + onlyFirst.toString() +
                     "]"),
        accepted(NetworkMessageType::SetPersonalGlobalPermissionsRequest, Args().i32(5).i64(7).bytes(olderBytes),
                 Args().i32(5).i64(7).bytes(permissionBytes(older)),
                 "SetPersonalGlobalPermissionsRequest[m_userId=7, m_personalGlobalPermissions=" + older.toString() +
                     "]"),
    };
    for (const Received &c : cases)
        checkReceived(c);
}

// Separates two kinds of failure: an argument list whose elements are missing or mistyped, and a
// well-typed list whose ByteArray holds no readable layer. The second kind logs the map reader's
// line before the message's.
TEST(PersonalPermissionMessagesTest, MalformedInput)
{
    const QByteArray olderBytes = Args().b(true).b(false).list().data();
    // A layer is a sequence of key and value pairs. This list has a key and no value, so no map
    // can be built from it, neither for a room nor for the global layer.
    const QByteArray oddMap = Args().i16(1).list().data();
    const QByteArray notAList("\x42\x01");
    // The personal room row {4, 7, bytes} lacks the room id: the ByteArray then stands where an
    // Int64 is due. A string in place of the layer is refused too, since only a ByteArray is taken
    // there. The responses need an Int32 request id followed by a proper error element.
    const Received cases[] = {
        refused(NetworkMessageType::SetSpecificRoomPermissionsRequest, Args().i32(3).i64(8)),
        refused(NetworkMessageType::SetSpecificRoomPermissionsRequest, Args().i32(3).i32(8).bytes({})),
        refused(NetworkMessageType::SetSpecificRoomPermissionsRequest, Args().i32(3).i64(8).bytes(notAList),
                {"ArgMap::fromByteArray failed", wrongArgs(Args().i32(3).i64(8).bytes(notAList))}),
        // Only the global layer knows the older form.
        refused(NetworkMessageType::SetSpecificRoomPermissionsRequest, Args().i32(3).i64(8).bytes(olderBytes),
                {"ArgMap::fromByteArray failed", wrongArgs(Args().i32(3).i64(8).bytes(olderBytes))}),
        refused(NetworkMessageType::SetPersonalRoomPermissionsRequest, Args().i32(4).i64(7).bytes({})),
        refused(NetworkMessageType::SetPersonalRoomPermissionsRequest, Args().i32(4).i64(7).i64(9).str("")),
        refused(NetworkMessageType::SetPersonalRoomPermissionsRequest, Args().i32(4).i64(7).i64(9).bytes(oddMap),
                {"ArgMap::fromByteArray failed", wrongArgs(Args().i32(4).i64(7).i64(9).bytes(oddMap))}),
        refused(NetworkMessageType::SetPersonalGlobalPermissionsRequest, Args().i32(5).i64(7)),
        refused(NetworkMessageType::SetPersonalGlobalPermissionsRequest, Args().i32(5).i64(7).bytes(oddMap),
                {"ArgMap::fromByteArray failed", wrongArgs(Args().i32(5).i64(7).bytes(oddMap))}),
        refused(NetworkMessageType::SetSpecificRoomPermissionsResponse, Args().i32(3)),
        refused(NetworkMessageType::SetPersonalRoomPermissionsResponse, Args().i64(3).noError()),
        refused(NetworkMessageType::SetPersonalGlobalPermissionsResponse, Args().i32(3).str("")),
    };
    for (const Received &c : cases)
        checkReceived(c);
}
