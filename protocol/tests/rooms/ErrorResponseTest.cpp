/*
 * Checks which refused requests get an error reply and what that reply holds. A table gives one
 * request per type with the arguments its reply should have, or none; the loop passes each request
 * with one shared error to NetworkMessage::createErrorResponse and compares the result. Request
 * ids run from 1 to 30 without repeats, and the order splits the table: 1 to 17 expect a reply, 18
 * to 30 expect a null pointer.
 */
#include "RoomsTestSupport.h"

#include "permissions/SetPersonalGlobalPermissionsRequest.h"
#include "permissions/SetPersonalRoomPermissionsRequest.h"
#include "permissions/SetSpecificRoomPermissionsRequest.h"
#include "permissions/basic_global/BasicGlobalPermissionsRequest.h"
#include "permissions/basic_global/SetBasicGlobalPermissionsRequest.h"
#include "permissions/private_room/BasicPrivateRoomPermissionsRequest.h"
#include "permissions/private_room/SetBasicPrivateRoomPermissionsRequest.h"
#include "permissions/public_room/BasicPublicRoomPermissionsRequest.h"
#include "permissions/public_room/SetBasicPublicRoomPermissionsRequest.h"
#include "room/ClearChatHistoryRequest.h"
#include "room/ClonePublicRoomRequest.h"
#include "room/CreatePrivateRoomRequest.h"
#include "room/CreatePrivateRoomResponse.h"
#include "room/CreatePublicRoomRequest.h"
#include "room/CreatePublicRoomResponse.h"
#include "room/DeleteRoomRequest.h"
#include "room/RenamePublicRoomRequest.h"
#include "room/RoomsByRoomIdsRequest.h"
#include "room/SetAutoAddNewUsersToRoomRequest.h"
#include "room/SetCanUsersSelfAddToRoomRequest.h"
#include "room/SetCanUsersSelfRemoveFromRoomRequest.h"
#include "room_picture/RoomPictureRequest.h"
#include "room_picture/RoomPicturesChecksumRequest.h"
#include "room_picture/SetRoomPictureRequest.h"
#include "user_to_room_relation/AddUserToPublicRoomRequest.h"
#include "user_to_room_relation/AddUserToPublicRoomsRequest.h"
#include "user_to_room_relation/AddUserToPublicRoomsResponse.h"
#include "user_to_room_relation/RemoveUserFromPublicRoomRequest.h"
#include "user_to_room_relation/SetPublicRoomModeratorRequest.h"
#include "user_to_room_relation/SetRoomArchivedRequest.h"
#include "user_to_room_relation/SetRoomNotificationsMutedRequest.h"
#include "user_to_room_relation/SetRoomPinnedRequest.h"
#include "user_to_room_relation/UsersToRoomsChartRequest.h"

using namespace client_server_protocol;
using namespace rooms_test;

// The error reply that a peer builds for a refused request: the response of the request's
// type with its id and the error (its own members at their error values), or none for
// the requests whose responses carry no error or are not error replies.
TEST(ErrorResponseTest, ErrorRepliesOfTheFamily)
{
    struct Case
    {
        // Held by the base type so that requests of different classes fit into one array; type()
        // still tells them apart.
        std::shared_ptr<Request> request;
        std::optional<ArgList> reply; // the arguments of the error reply, if there is one
    };
    // Code 2 differs from the code 1 that a ResponseError built from a text alone gets, so a reply
    // that passed on the text but lost the code would fail.
    const ResponseError error(2, "Refused");
    // The start that the expected replies share. A response's own members follow it: for request 1
    // the arguments are i32 1, the error with 2 and Refused, then i64 -1. Request 17 ends in an
    // empty list instead, which still counts as an element.
    const auto replyOf = [&](int requestId) { return Args().i32(requestId).error(2, "Refused"); };
    // The three basic permission fetches, 20 to 22, expect no reply: the arguments of their
    // responses are an id and a layer, with no place for an error.
    const Case cases[] = {
        {std::make_shared<CreatePublicRoomRequest>(1, "Lobby"), replyOf(1).i64(-1)},
        {std::make_shared<DeleteRoomRequest>(2, 8), replyOf(2)},
        {std::make_shared<RenamePublicRoomRequest>(3, 8, "Hall"), replyOf(3)},
        {std::make_shared<CreatePrivateRoomRequest>(4, 20), replyOf(4).i64(-1)},
        {std::make_shared<SetRoomArchivedRequest>(5, 8, true), replyOf(5)},
        {std::make_shared<SetPublicRoomModeratorRequest>(6, 8, 20, true), replyOf(6)},
        {std::make_shared<SetRoomPinnedRequest>(7, 8, true), replyOf(7)},
        {std::make_shared<AddUserToPublicRoomRequest>(8, 20, 8), replyOf(8)},
        {std::make_shared<RemoveUserFromPublicRoomRequest>(9, 20, 8), replyOf(9)},
        {std::make_shared<SetBasicGlobalPermissionsRequest>(10, GlobalPermissions()), replyOf(10)},
        {std::make_shared<SetRoomNotificationsMutedRequest>(11, 8, true), replyOf(11)},
        {std::make_shared<SetBasicPublicRoomPermissionsRequest>(12, RoomPermissions()), replyOf(12)},
        {std::make_shared<SetSpecificRoomPermissionsRequest>(13, 8, RoomPermissions()), replyOf(13)},
        {std::make_shared<SetPersonalGlobalPermissionsRequest>(14, 20, GlobalPermissions()), replyOf(14)},
        {std::make_shared<SetPersonalRoomPermissionsRequest>(15, 20, 8, RoomPermissions()), replyOf(15)},
        {std::make_shared<SetBasicPrivateRoomPermissionsRequest>(16, RoomPermissions()), replyOf(16)},
        {std::make_shared<AddUserToPublicRoomsRequest>(17, 20, FlatSet<qint64>{8}), replyOf(17).i64s({})},
        {std::make_shared<UsersToRoomsChartRequest>(18, QByteArray()), std::nullopt},
        {std::make_shared<RoomsByRoomIdsRequest>(19, FlatSet<qint64>{8}), std::nullopt},
        {std::make_shared<BasicGlobalPermissionsRequest>(20), std::nullopt},
        {std::make_shared<BasicPublicRoomPermissionsRequest>(21), std::nullopt},
        {std::make_shared<BasicPrivateRoomPermissionsRequest>(22), std::nullopt},
        {std::make_shared<ClearChatHistoryRequest>(23, 8, 1000), std::nullopt},
        {std::make_shared<SetAutoAddNewUsersToRoomRequest>(24, 8, true), std::nullopt},
        {std::make_shared<SetCanUsersSelfAddToRoomRequest>(25, 8, true), std::nullopt},
        {std::make_shared<SetCanUsersSelfRemoveFromRoomRequest>(26, 8, true), std::nullopt},
        {std::make_shared<ClonePublicRoomRequest>(27, 8, "Copy"), std::nullopt},
        {std::make_shared<RoomPicturesChecksumRequest>(28), std::nullopt},
        {std::make_shared<RoomPictureRequest>(29, 8, -1), std::nullopt},
        {std::make_shared<SetRoomPictureRequest>(30, 8, QByteArray(), RoomPictureProperties()), std::nullopt},
    };
    for (const Case &c : cases) {
        // Failures of different rows come from the same source lines, so the trace names the
        // request type at fault.
        SCOPED_TRACE(c.request->type().name().toStdString());
        const QSharedPointer<Response> reply = NetworkMessage::createErrorResponse(*c.request, error);
        // A null pointer is the right answer for these rows, and the loop has to move on before
        // the checks below dereference it.
        if (!c.reply) {
            EXPECT_FALSE(reply);
            continue;
        }
        // Ends the whole test, not just this row, since the lines after it use the pointer; later
        // rows then stay unchecked.
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->type(), c.request->type().responseType());
        EXPECT_EQ(reply->requestId(), c.request->requestId());
        EXPECT_EQ(reply->error(), error);
        // Compares the complete argument list, which also covers members the getters above don't
        // reach, such as the trailing -1.
        EXPECT_EQ(reply->toArgs(), *c.reply);
    }
}
