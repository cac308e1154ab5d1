/*
 * Drives the nudge request, response and event through the shared session test helpers. The tables
 * hold deferred checks that runAll executes under a trace name, so a failure tells which row
 * broke. Well-formed messages go to bytes and back, while malformed argument lists must yield a
 * null message and an exact log line.
 */
#include "SessionTestSupport.h"

#include "nudge/NudgeEvent.h"
#include "nudge/SendNudgeRequest.h"
#include "nudge/SendNudgeResponse.h"

using namespace client_server_protocol;
using namespace session_test;

namespace {

// The ids go in as 12, 4 but print as 4, 12, because the set sorts them; the expected text has to
// follow set order.
TEST(NudgeMessages, RoundTrip)
{
    runAll({
        roundTrip("send nudge", SendNudgeRequest(7, 5, {12, 4}), NetworkMessageType::SendNudgeRequest,
                  "SendNudgeRequest[requestId()=7, m_roomId=5, m_userIds={4,12}]"),
        roundTrip("nudge sent", SendNudgeResponse(7, ResponseError()), NetworkMessageType::SendNudgeResponse,
                  "SendNudgeResponse[m_requestId=7, m_error=ResponseError[m_errorCode=0, m_errorText=]]"),
        roundTrip("nudge refused", SendNudgeResponse(8, ResponseError("not a member")),
                  NetworkMessageType::SendNudgeResponse,
                  "SendNudgeResponse[m_requestId=8, m_error=ResponseError[m_errorCode=1, m_errorText=not a member]]"),
        roundTrip("nudged", NudgeEvent(5, 3), NetworkMessageType::NudgeEvent, "NudgeEvent[m_roomId=5, m_senderUserId=3]"),
    });
}

// An Int32 is refused where an Int64 belongs, even though the value would fit.
TEST(NudgeMessages, MalformedArguments)
{
    runAll({
        malformed<SendNudgeRequest>("no user ids", Args().i32(7).i64(5), wrongArgs(Args().i32(7).i64(5))),
        malformed<SendNudgeRequest>("room id as Int32", Args().i32(7).i32(5).i64s({4}),
                                    wrongArgs(Args().i32(7).i32(5).i64s({4}))),
        malformed<SendNudgeResponse>("no error", Args().i32(7), wrongArgs(Args().i32(7))),
        malformed<NudgeEvent>("no sender", Args().i64(5), wrongArgs(Args().i64(5))),
        malformed<NudgeEvent>("sender as Int32", Args().i64(5).i32(3), wrongArgs(Args().i64(5).i32(3))),
    });
}

// The repeated 12 collapses on reading, so the wire list 12, 4, 12 yields two ids.
TEST(NudgeMessages, UserIdsAreASet)
{
    const SendNudgeRequest read = readQuietly<SendNudgeRequest>(Args().i32(7).i64(5).i64s({12, 4, 12}));
    EXPECT_EQ(read.userIds(), (FlatSet<qint64>{4, 12}));
    EXPECT_EQ(NudgeEvent().toString(), "NudgeEvent[Null]");
    EXPECT_EQ(SendNudgeRequest().roomId(), 0);
}

} // namespace
