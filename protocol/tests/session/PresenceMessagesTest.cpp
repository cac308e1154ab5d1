/*
 * Checks how presence statuses and the idle flag travel between typed messages, argument lists and
 * bytes. Round trips and refusals run from tables through the shared helpers, while direct reads
 * cover optional ids, truncated map bytes and unknown status values. Status maps travel as one
 * packed byte array, which the tests build by hand so that the layout is checked independently of
 * the message's own writer.
 */
#include "SessionTestSupport.h"

#include "presence_status/PresenceStatusChangedEvent.h"
#include "presence_status/PresenceStatusesRequest.h"
#include "presence_status/PresenceStatusesResponse.h"
#include "presence_status/SetIdleStateRequest.h"
#include "presence_status/SetIdleStateResponse.h"
#include "presence_status/SetPresenceStatusRequest.h"
#include "presence_status/SetPresenceStatusResponse.h"

using namespace client_server_protocol;
using namespace session_test;

namespace {

// Text that the successful responses share; arg() puts the request id in place of %1, so one
// template serves several rows.
const QString kNoError = QStringLiteral("m_requestId=%1, m_error=ResponseError[m_errorCode=0, m_errorText=]");
// Listed with user 9 first on purpose: QMap orders by key, so both the printed text and the wire
// bytes start with user 5.
const QMap<qint64, PresenceStatus> kStatuses{{9, PresenceStatus::Away}, {5, PresenceStatus::Available}};

// The map bytes: 8 bytes of user id (little-endian) and one status byte per entry.
QByteArray entry(qint64 userId, int status)
{
    // Nine zeroed bytes give the loop room for the id in 0 to 7 and leave index 8 for the status.
    QByteArray bytes(9, '\0');
    // Shifts the id right by 8 bits more each round and keeps the low byte, so id 5 becomes 05
    // followed by seven zero bytes. The result doesn't depend on the byte order of the machine
    // running the test.
    for (int i = 0; i < 8; ++i)
        bytes[i] = char((quint64(userId) >> (8 * i)) & 0xff);
    bytes[8] = char(status);
    return bytes;
}

// An empty id set and an empty status map must also survive the trip as non-null messages.
// ResponseError built from a text carries code 1, the default one code 0, and the expected strings
// rely on both.
TEST(PresenceMessages, RoundTrip)
{
    runAll({
        roundTrip("statuses request", PresenceStatusesRequest(1, {7, 3}), NetworkMessageType::PresenceStatusesRequest,
                  "PresenceStatusesRequest[requestId()=1, m_userIds={3,7}]"),
        roundTrip("statuses request at log-in", PresenceStatusesRequest(2, {}),
                  NetworkMessageType::PresenceStatusesRequest, "PresenceStatusesRequest[requestId()=2, m_userIds={}]"),
        roundTrip("statuses response", PresenceStatusesResponse(1, kStatuses), NetworkMessageType::PresenceStatusesResponse,
                  "PresenceStatusesResponse[" + kNoError.arg(1) + ", m_presenceStatuses={5:Available, 9:Away}]"),
        roundTrip("empty statuses response", PresenceStatusesResponse(2, {}), NetworkMessageType::PresenceStatusesResponse,
                  "PresenceStatusesResponse[" + kNoError.arg(2) + ", m_presenceStatuses={}]"),
        roundTrip("status changed", PresenceStatusChangedEvent(kStatuses), NetworkMessageType::PresenceStatusChangedEvent,
                  "PresenceStatusChangedEvent[m_presenceStatuses={5:Available, 9:Away}]"),
        roundTrip("idle", SetIdleStateRequest(3, true), NetworkMessageType::SetIdleStateRequest,
                  "SetIdleStateRequest[requestId()=3, m_isIdleState=true]"),
        roundTrip("active again", SetIdleStateRequest(4, false), NetworkMessageType::SetIdleStateRequest,
                  "SetIdleStateRequest[requestId()=4, m_isIdleState=false]"),
        roundTrip("idle response", SetIdleStateResponse(3, ResponseError()), NetworkMessageType::SetIdleStateResponse,
                  "SetIdleStateResponse[" + kNoError.arg(3) + "]"),
        roundTrip("set status", SetPresenceStatusRequest(5, PresenceStatus::BusyMeeting),
                  NetworkMessageType::SetPresenceStatusRequest,
                  "SetPresenceStatusRequest[requestId()=5, m_presenceStatus.name()=BusyMeeting]"),
        roundTrip("set status refused", SetPresenceStatusResponse(5, ResponseError("no")),
                  NetworkMessageType::SetPresenceStatusResponse,
                  "SetPresenceStatusResponse[m_requestId=5, m_error=ResponseError[m_errorCode=1, m_errorText=no]]"),
    });
}

// A default-constructed message is null, yet its getters can still be called: the status then
// reads as Undefined.
TEST(PresenceMessages, NullMessages)
{
    EXPECT_EQ(PresenceStatusChangedEvent().toString(), "PresenceStatusChangedEvent[Null]");
    EXPECT_EQ(PresenceStatusesRequest().toString(), "PresenceStatusesRequest[Null]");
    EXPECT_EQ(SetPresenceStatusRequest().presenceStatus(), PresenceStatus::Undefined);
}

// Types are matched strictly, so an Int8 of 1 isn't taken for a flag and a String isn't taken for
// map bytes. A statuses request holding just its request id is missing from this table because
// that form is valid.
TEST(PresenceMessages, MalformedArguments)
{
    runAll({
        malformed<PresenceStatusesRequest>("ids as Int64", Args().i32(1).i64(7), wrongArgs(Args().i32(1).i64(7))),
        malformed<PresenceStatusesRequest>("empty", ArgList(), wrongArgs(ArgList())),
        malformed<PresenceStatusesResponse>("no map", Args().i32(1), wrongArgs(Args().i32(1))),
        malformed<PresenceStatusesResponse>("map as String", Args().i32(1).str(""), wrongArgs(Args().i32(1).str(""))),
        malformed<PresenceStatusChangedEvent>("empty", ArgList(), wrongArgs(ArgList())),
        malformed<PresenceStatusChangedEvent>("map as Int64List", Args().i64s({5}), wrongArgs(Args().i64s({5}))),
        malformed<SetIdleStateRequest>("no flag", Args().i32(1), wrongArgs(Args().i32(1))),
        malformed<SetIdleStateRequest>("flag as Int8", Args().i32(1).i8(1), wrongArgs(Args().i32(1).i8(1))),
        malformed<SetIdleStateResponse>("no error", Args().i32(1), wrongArgs(Args().i32(1))),
        malformed<SetPresenceStatusRequest>("status as Int32", Args().i32(1).i32(2), wrongArgs(Args().i32(1).i32(2))),
        malformed<SetPresenceStatusResponse>("empty", ArgList(), wrongArgs(ArgList())),
    });
}

// Leaving the id list out reads the same as sending an empty one, and a repeated id counts once:
// 7, 3, 7 becomes {3, 7}.
TEST(PresenceMessages, RequestIdsAreOptionalAndASet)
{
    EXPECT_TRUE(readQuietly<PresenceStatusesRequest>(Args().i32(1)).userIds().isEmpty());
    EXPECT_EQ(readQuietly<PresenceStatusesRequest>(Args().i32(1).i64s({7, 3, 7})).userIds(),
              (FlatSet<qint64>{3, 7}));
}

// The readers take whole nine-byte entries and ignore a shorter rest without refusing the message
// or logging a critical line.
TEST(PresenceMessages, MapBytesAreReadAsFarAsTheyGo)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
        QMap<qint64, PresenceStatus> expected;
    };
    // Eight bytes hold no full entry and give an empty map; 13 bytes give one entry and drop the
    // last four. When a user appears twice the later entry wins, so status 2 followed by 6 ends as
    // Sleeping.
    const Case cases[] = {
        {"empty", QByteArray(), {}},
        {"shorter than an entry", QByteArray(8, '\x01'), {}},
        {"one entry", entry(5, 2), {{5, PresenceStatus::Available}}},
        {"one entry and a rest", entry(5, 2) + QByteArray(4, '\0'), {{5, PresenceStatus::Available}}},
        {"repeated user", entry(5, 2) + entry(5, 6), {{5, PresenceStatus::Sleeping}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The response and the event take the same map bytes, so each case runs through both
        // readers and must give equal maps.
        EXPECT_EQ(readQuietly<PresenceStatusesResponse>(Args().i32(1).bytes(c.bytes)).presenceStatuses(), c.expected);
        EXPECT_EQ(readQuietly<PresenceStatusChangedEvent>(Args().bytes(c.bytes)).presenceStatuses(), c.expected);
    }
    // The wire form: entries in ascending user id.
    EXPECT_EQ(PresenceStatusChangedEvent(kStatuses).toArgs(), Args().bytes(entry(5, 2) + entry(9, 3)));
}

// An unknown status value isn't a malformed message: 4 maps to Undefined, the message stays
// non-null and one critical line reports the number. In a map the user's entry is kept rather than
// dropped.
TEST(PresenceMessages, UnknownStatusReadsAsUndefined)
{
    EXPECT_EQ(readQuietly<SetPresenceStatusRequest>(Args().i32(1).i8(4), {"Unexpected intValue: 4"}).presenceStatus(),
              PresenceStatus::Undefined);
    EXPECT_EQ(readQuietly<PresenceStatusChangedEvent>(Args().bytes(entry(5, 4)), {"Unexpected intValue: 4"})
                  .presenceStatuses(),
              (QMap<qint64, PresenceStatus>{{5, PresenceStatus::Undefined}}));
}

} // namespace
