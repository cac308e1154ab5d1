/*
 * Pins the wire form and debug text of the messages for sending, accepting and declining room
 * invitations. Requests and responses begin with a request id, while events begin with the room
 * id. Round trips and malformed lists run as tables, and lists built by hand then fix the order of
 * the ids and the handling of surplus elements.
 */
#include "SessionTestSupport.h"

#include "invitations/AcceptInviteRequest.h"
#include "invitations/AcceptInviteResponse.h"
#include "invitations/DeclineInviteRequest.h"
#include "invitations/DeclineInviteResponse.h"
#include "invitations/InviteAcceptedEvent.h"
#include "invitations/InviteDeclinedEvent.h"
#include "invitations/InviteReceivedEvent.h"
#include "invitations/SendInviteRequest.h"
#include "invitations/SendInviteResponse.h"

using namespace client_server_protocol;
using namespace session_test;

namespace {

TEST(InvitationMessages, RoundTrip)
{
    // Includes the closing bracket, because these responses have no fields besides the request id
    // and the error.
    const QString noError = QStringLiteral("[m_requestId=%1, m_error=ResponseError[m_errorCode=0, m_errorText=]]");
    // The messages that answer an invitation name its sender, and the events about the answer name
    // its recipient. An error made from a text alone, such as "expired", has code 1.
    runAll({
        roundTrip("send", SendInviteRequest(1, 7, 3), NetworkMessageType::SendInviteRequest,
                  "SendInviteRequest[requestId()=1, m_roomId=7, m_recipientUserId=3]"),
        roundTrip("sent", SendInviteResponse(1, ResponseError()), NetworkMessageType::SendInviteResponse,
                  "SendInviteResponse" + noError.arg(1)),
        roundTrip("received", InviteReceivedEvent(7, 2), NetworkMessageType::InviteReceivedEvent,
                  "InviteReceivedEvent[m_roomId=7, m_senderUserId=2]"),
        roundTrip("accept", AcceptInviteRequest(2, 7, 2), NetworkMessageType::AcceptInviteRequest,
                  "AcceptInviteRequest[requestId()=2, m_roomId=7, m_senderUserId=2]"),
        roundTrip("accepted answer", AcceptInviteResponse(2, ResponseError("expired")),
                  NetworkMessageType::AcceptInviteResponse,
                  "AcceptInviteResponse[m_requestId=2, m_error=ResponseError[m_errorCode=1, m_errorText=expired]]"),
        roundTrip("accepted", InviteAcceptedEvent(7, 3), NetworkMessageType::InviteAcceptedEvent,
                  "InviteAcceptedEvent[m_roomId=7, m_recipientUserId=3]"),
        roundTrip("decline", DeclineInviteRequest(3, 7, 2), NetworkMessageType::DeclineInviteRequest,
                  "DeclineInviteRequest[requestId()=3, m_roomId=7, m_senderUserId=2]"),
        roundTrip("declined answer", DeclineInviteResponse(3, ResponseError()), NetworkMessageType::DeclineInviteResponse,
                  "DeclineInviteResponse" + noError.arg(3)),
        roundTrip("declined", InviteDeclinedEvent(7, 3), NetworkMessageType::InviteDeclinedEvent,
                  "InviteDeclinedEvent[m_roomId=7, m_recipientUserId=3]"),
    });
}

TEST(InvitationMessages, MalformedArguments)
{
    // Each row drops an element or gives one the wrong type. Room and user ids must be Int64; an
    // Int32 is not widened. The expected line is built from the same list that is read, so both
    // copies in a row must be changed together.
    runAll({
        malformed<SendInviteRequest>("no recipient", Args().i32(1).i64(7), wrongArgs(Args().i32(1).i64(7))),
        malformed<SendInviteRequest>("recipient as Int32", Args().i32(1).i64(7).i32(3),
                                     wrongArgs(Args().i32(1).i64(7).i32(3))),
        malformed<SendInviteResponse>("no error", Args().i32(1), wrongArgs(Args().i32(1))),
        malformed<InviteReceivedEvent>("no sender", Args().i64(7), wrongArgs(Args().i64(7))),
        malformed<AcceptInviteRequest>("room as Int32", Args().i32(1).i32(7).i64(2),
                                       wrongArgs(Args().i32(1).i32(7).i64(2))),
        malformed<AcceptInviteResponse>("error as String", Args().i32(1).str(""), wrongArgs(Args().i32(1).str(""))),
        malformed<InviteAcceptedEvent>("empty", ArgList(), wrongArgs(ArgList())),
        malformed<DeclineInviteRequest>("no sender", Args().i32(1).i64(7), wrongArgs(Args().i32(1).i64(7))),
        malformed<DeclineInviteResponse>("empty", ArgList(), wrongArgs(ArgList())),
        malformed<InviteDeclinedEvent>("recipient as Bool", Args().i64(7).b(true),
                                       wrongArgs(Args().i64(7).b(true))),
    });
}

TEST(InvitationMessages, RoomComesBeforeUser)
{
    // Both ids are Int64, so swapping them would still decode without an error. The different
    // values 7 and 3 make a swap visible.
    EXPECT_EQ(DeclineInviteRequest(1, 7, 3).toArgs(), Args().i32(1).i64(7).i64(3));
    // Reading is checked against the same fixed list and not against the writer's output, since a
    // swap made on both sides would survive a round trip.
    const DeclineInviteRequest read = readQuietly<DeclineInviteRequest>(Args().i32(1).i64(7).i64(3));
    EXPECT_EQ(read.roomId(), 7);
    EXPECT_EQ(read.senderUserId(), 3);
}

TEST(InvitationMessages, ExtraElementsAreIgnored)
{
    // A third element is more than the event needs; the read must succeed and log nothing
    // unexpected.
    const InviteReceivedEvent read = readQuietly<InviteReceivedEvent>(Args().i64(7).i64(2).str("extra"));
    EXPECT_EQ(read.roomId(), 7);
    EXPECT_EQ(read.senderUserId(), 2);
}

} // namespace
