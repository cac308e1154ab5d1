/*
 * Pins how the telemetry and diagnostics messages travel between client and server: the type,
 * order and value of the arguments, and the debug text of the decoded message. Two functions build
 * tables of RoundTripCase rows, which pair a freshly made message with the arguments and text it
 * must give, and a test hands each row to expectRoundTrip. The ReadsFromPeer tests go the other
 * way. They feed argument lists that the message classes would not write themselves to expectRead,
 * and state what must come out and which critical log lines must appear.
 */
#include "CallsAdminTestSupport.h"

#include "diagnostics/ClearStorageCacheRequest.h"
#include "diagnostics/ClearStorageCacheResponse.h"
#include "diagnostics/SetUserSessionDiagnosticSettingsRequest.h"
#include "diagnostics/SimulateServerCrashRequest.h"
#include "telemetry/SetTelemetryEventsEnabledRequest.h"
#include "telemetry/TelemetrySnapshotEvent.h"
#include "telemetry/TelemetrySnapshotsRequest.h"
#include "telemetry/TelemetrySnapshotsResponse.h"

using namespace client_server_protocol;
using namespace calls_admin_test;

namespace {

// Each row holds a factory rather than a message, so a fresh object is made when the row is run.
// The object comes from plain new, so whoever calls the factory has to take ownership.
std::vector<RoundTripCase> telemetryRoundTrips()
{
    // Two differences between the rows are deliberate. TelemetrySnapshotsResponse writes its id
    // alone, although its text also prints an error of code 0, while
    // SetTelemetryEventsEnabledResponse adds an empty byte array for "no error". The text of
    // SetTelemetryEventsEnabledRequest leaves out the request id 4, although the id is on the
    // wire.
    return {
        {"TelemetrySnapshotsRequest", [] { return new TelemetrySnapshotsRequest(3, 50); },
         NetworkMessageType::TelemetrySnapshotsRequest, Args().i32(3).i32(50), "TelemetrySnapshotsRequest[requestId()=3, m_maxSnapshotsCount=50]"},
        {"TelemetrySnapshotsResponse", [] { return new TelemetrySnapshotsResponse(3); },
         NetworkMessageType::TelemetrySnapshotsResponse, Args().i32(3), "TelemetrySnapshotsResponse[m_requestId=3, m_error=ResponseError[m_errorCode=0, m_errorText=]]"},
        {"TelemetrySnapshotEvent", [] { return new TelemetrySnapshotEvent(TelemetrySnapshot(17)); },
         NetworkMessageType::TelemetrySnapshotEvent, Args().bytes(TelemetrySnapshot(17).toByteArray()), QStringLiteral("TelemetrySnapshotEvent[m_telemetrySnapshot=") + TelemetrySnapshot(17).toString() + QStringLiteral("]")},
        {"SetTelemetryEventsEnabledRequest", [] { return new SetTelemetryEventsEnabledRequest(4, true); },
         NetworkMessageType::SetTelemetryEventsEnabledRequest, Args().i32(4).b(true), "SetTelemetryEventsEnabledRequest[m_isTelemetryEventsEnabled=true]"},
        {"SetTelemetryEventsEnabledResponse", [] { return new SetTelemetryEventsEnabledResponse(4, ResponseError()); },
         NetworkMessageType::SetTelemetryEventsEnabledResponse, Args().i32(4).bytes({}), "SetTelemetryEventsEnabledResponse[m_requestId=4, m_error=ResponseError[m_errorCode=0, m_errorText=]]"},
    };
}

// The nested forms are built with a second Args, whose data() becomes one byte array element.
// ResponseError(1, "no"), for example, is an Int8 1 and a String inside the second element of the
// crash response.
std::vector<RoundTripCase> diagnosticsRoundTrips()
{
    // The middle flag differs from both neighbours, so exchanging it with either one changes the
    // expected bytes.
    const UserSessionDiagnosticSettings echo(true, false, true);
    // The first factory captures echo by value because it runs after this function has returned,
    // when a reference would dangle. The two cache counts do not fit a signed 32-bit integer,
    // whose largest value is 2147483647, so a narrowing to Int32 on the way would change them.
    // ClearStorageCacheResponse has no error element: its Int64 counts follow the id directly.
    return {
        {"SetUserSessionDiagnosticSettingsRequest", [echo] { return new SetUserSessionDiagnosticSettingsRequest(5, echo); },
         NetworkMessageType::SetUserSessionDiagnosticSettingsRequest,
         Args().i32(5).bytes(Args().b(true).b(false).b(true).data()), QStringLiteral("SetUserSessionDiagnosticSettingsRequest[requestId()=5, m_userSessionDiagnosticSettings=") + UserSessionDiagnosticSettings(true, false, true).toString() + QStringLiteral("]")},
        {"SetUserSessionDiagnosticSettingsResponse",
         [] { return new SetUserSessionDiagnosticSettingsResponse(5, ResponseError()); },
         NetworkMessageType::SetUserSessionDiagnosticSettingsResponse, Args().i32(5).bytes({}), "SetUserSessionDiagnosticSettingsResponse[m_requestId=5, m_error=ResponseError[m_errorCode=0, m_errorText=]]"},
        {"SimulateServerCrashRequest", [] { return new SimulateServerCrashRequest(6, SimulateServerCrashRequest::WorkerThread); },
         NetworkMessageType::SimulateServerCrashRequest, Args().i32(6).i8(1), "SimulateServerCrashRequest[requestId()=6, m_crashThreadType=1]"},
        {"SimulateServerCrashResponse", [] { return new SimulateServerCrashResponse(6, ResponseError(1, "no")); },
         NetworkMessageType::SimulateServerCrashResponse, Args().i32(6).bytes(Args().i8(1).str("no").data()), "SimulateServerCrashResponse[m_requestId=6, m_error=ResponseError[m_errorCode=1, m_errorText=no]]"},
        {"ClearStorageCacheRequest", [] { return new ClearStorageCacheRequest(7); },
         NetworkMessageType::ClearStorageCacheRequest, Args().i32(7), "ClearStorageCacheRequest[requestId()=7]"},
        {"ClearStorageCacheResponse", [] { return new ClearStorageCacheResponse(7, 5000000000, 3000000000); },
         NetworkMessageType::ClearStorageCacheResponse, Args().i32(7).i64(5000000000).i64(3000000000), "ClearStorageCacheResponse[m_requestId=7, m_error=ResponseError[m_errorCode=0, m_errorText=], m_ramUseInBytesBefore=5000000000, m_ramUseInBytesAfter=3000000000]"},
    };
}

} // namespace

TEST(TelemetryMessages, RoundTripThroughEnvelopeAndFactory)
{
    for (const RoundTripCase &c : telemetryRoundTrips())
        expectRoundTrip(c);
}

// Covers both outcomes of odd input. Some lists still give a message, perhaps with defaults and a
// log line, and others are refused, which the rows express with an empty text and the lines from
// readFailure.
TEST(TelemetryMessages, ReadsFromPeer)
{
    // These lists have names because each is used twice in its row, as the input and as the
    // argument of readFailure, and both uses must agree. This one has an Int64 where the request
    // writes an Int32, and the reader does not narrow it.
    const ArgList int64Count = Args().i32(3).i64(50);
    // An Int8 1 is not taken for the Bool true.
    const ArgList int8Flag = Args().i32(4).i8(1);
    const ArgList noSnapshot = ArgList();
    // An extra element after the id is ignored and is gone when the message is written again, so
    // the first row ends with the id 3 alone. Snapshot bytes that do not decode do not stop the
    // event: it carries a default TelemetrySnapshot, and one critical line tells of it. An event
    // without the snapshot element is refused.
    const ReadCase cases[] = {
        {"response with a trailing element", NetworkMessageType::TelemetrySnapshotsResponse, Args().i32(3).bytes("x"),
         "TelemetrySnapshotsResponse[m_requestId=3, m_error=ResponseError[m_errorCode=0, m_errorText=]]", {}, Args().i32(3).list()},
        {"snapshot that is no ArgMap", NetworkMessageType::TelemetrySnapshotEvent, Args().bytes("\x01\x02\x03"), QStringLiteral("TelemetrySnapshotEvent[m_telemetrySnapshot=") + TelemetrySnapshot().toString() + QStringLiteral("]"),
         {"Wrong serializedTelemetrySnapshot format"}},
        {"Int64 count", NetworkMessageType::TelemetrySnapshotsRequest, int64Count, {},
         readFailure(NetworkMessageType::TelemetrySnapshotsRequest, int64Count)},
        {"Int8 flag", NetworkMessageType::SetTelemetryEventsEnabledRequest, int8Flag, {},
         readFailure(NetworkMessageType::SetTelemetryEventsEnabledRequest, int8Flag)},
        {"event without elements", NetworkMessageType::TelemetrySnapshotEvent, noSnapshot, {},
         readFailure(NetworkMessageType::TelemetrySnapshotEvent, noSnapshot)},
    };
    for (const ReadCase &c : cases)
        expectRead(c);
}

TEST(DiagnosticsMessages, RoundTripThroughEnvelopeAndFactory)
{
    for (const RoundTripCase &c : diagnosticsRoundTrips())
        expectRoundTrip(c);
}

// The two request readers for clearing the cache and for the crash are lenient and fall back to 0,
// whereas the response counts and the settings element must have the exact type.
TEST(DiagnosticsMessages, ReadsFromPeer)
{
    // The counts would fit an Int32, yet they are refused, because the reader does not widen them
    // to Int64.
    const ArgList int32Counts = Args().i32(7).i32(5).i32(3);
    // The settings must arrive as a byte array; a String in that place makes the whole request
    // fail.
    const ArgList settingsAsString = Args().i32(5).str("x");
    // A missing or mistyped id reads as 0 without a log line, and so does a crash thread type that
    // is absent or sent as Int32. The value 5 is kept as it is, since the reader makes no range
    // check. Settings of two flags decode with the third as false, but one flag is too few: the
    // request then holds default settings. For that row criticalsOf runs the same decoding on its
    // own to collect the log lines to expect.
    const ReadCase cases[] = {
        {"clear request from an empty list", NetworkMessageType::ClearStorageCacheRequest, ArgList(), "ClearStorageCacheRequest[requestId()=0]", {},
         Args().i32(0).list()},
        {"clear request from a String", NetworkMessageType::ClearStorageCacheRequest, Args().str("x"), "ClearStorageCacheRequest[requestId()=0]", {},
         Args().i32(0).list()},
        {"crash request of the id alone", NetworkMessageType::SimulateServerCrashRequest, Args().i32(6), "SimulateServerCrashRequest[requestId()=6, m_crashThreadType=0]", {},
         Args().i32(6).i8(0).list()},
        {"crash thread type as Int32", NetworkMessageType::SimulateServerCrashRequest, Args().i32(6).i32(1), "SimulateServerCrashRequest[requestId()=6, m_crashThreadType=0]", {},
         Args().i32(6).i8(0).list()},
        {"crash thread type 5 carried unchanged", NetworkMessageType::SimulateServerCrashRequest, Args().i32(6).i8(5), "SimulateServerCrashRequest[requestId()=6, m_crashThreadType=5]",
         {}, Args().i32(6).i8(5).list()},
        {"two echo flags", NetworkMessageType::SetUserSessionDiagnosticSettingsRequest,
         Args().i32(5).bytes(Args().b(true).b(true).data()), QStringLiteral("SetUserSessionDiagnosticSettingsRequest[requestId()=5, m_userSessionDiagnosticSettings=") + UserSessionDiagnosticSettings(true, true, false).toString() + QStringLiteral("]"), {}},
        {"settings that do not decode", NetworkMessageType::SetUserSessionDiagnosticSettingsRequest,
         Args().i32(5).bytes(Args().b(true).data()), QStringLiteral("SetUserSessionDiagnosticSettingsRequest[requestId()=5, m_userSessionDiagnosticSettings=") + UserSessionDiagnosticSettings().toString() + QStringLiteral("]"), criticalsOf([] { UserSessionDiagnosticSettings::fromByteArray(Args().b(true).data()); })},
        {"Int32 counts", NetworkMessageType::ClearStorageCacheResponse, int32Counts, {},
         readFailure(NetworkMessageType::ClearStorageCacheResponse, int32Counts)},
        {"settings as a String", NetworkMessageType::SetUserSessionDiagnosticSettingsRequest, settingsAsString, {},
         readFailure(NetworkMessageType::SetUserSessionDiagnosticSettingsRequest, settingsAsString)},
    };
    for (const ReadCase &c : cases)
        expectRead(c);
}
