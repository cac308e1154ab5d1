/*
 * Checks how the ping, crash report, server health and server id messages are written and read.
 * Helpers supply sample values and their expected bytes, and the round-trip table pairs the two
 * for expectRoundTrip(). The read tests then pass lists that are shorter, longer or typed
 * differently from the written form to expectRead(), which pins where a missing value gets a
 * default and where the message is rejected. Two checks on score bytes use literal hex, so they
 * hold the layout independently of the helpers.
 */
#include "CallsAdminTestSupport.h"

#include "diagnostics/ping/PingScoresRequest.h"
#include "diagnostics/ping/PingTimesRequest.h"
#include "diagnostics/ping/TcpPingRequest.h"
#include "diagnostics/ping/UdpPingRequest.h"
#include "diagnostics/server_crash_reports/DeleteServerCrashReportsRequest.h"
#include "diagnostics/server_crash_reports/ServerCrashReportsRequest.h"
#include "diagnostics/server_health/ServerHealthRequest.h"
#include "serializers/ServerHealthSerializer.h"
#include "server_property/server_id/ResetServerIdRequest.h"
#include "serialization/ByteArrayWriter.h"

using namespace client_server_protocol;
using namespace calls_admin_test;

namespace {

// One score takes 8 + 2 + 2 = 12 bytes, with no type bytes or count around it. Records are simply
// joined, which is why the read test can work out the number of scores from the length of the
// data.
QByteArray scoreRecord(qint64 id, short latency, short jitter)
{
    ByteArrayWriter writer;
    writer.writeInt64(id);
    writer.writeInt16(latency);
    writer.writeInt16(jitter);
    return writer.data();
}

// Id 9 is inserted before id 2 on purpose. The expected bytes and text list 2 first, so the tests
// show that the order comes from the ids and not from the insertion.
PingScoresResponse::PingScores scores()
{
    PingScoresResponse::PingScores scores;
    scores.insert(9, PingScore(30, 4));
    scores.insert(2, PingScore(21, 5));
    return scores;
}

// Again the higher id goes in first, and id 4 has no times at all. The written list must start
// with 4 and still hold an empty Int16 list for it, because ids and lists go in pairs.
PingTimes pingTimes()
{
    PingTimes times;
    times.insert(12, {10, 11});
    times.insert(4, {});
    return times;
}

// Builds the expected value for the read tests. An id may be given more than once, and each entry
// is inserted on its own without merging the lists.
PingTimes timesOf(std::initializer_list<std::pair<qint64, QList<short>>> entries)
{
    PingTimes times;
    // The order of the entries matters for a repeated id: {1} and then {2, 3} under id 12 are
    // written back with {2, 3} first.
    for (const auto &entry : entries)
        times.insert(entry.first, entry.second);
    return times;
}

// Object form of healthBytes(true). The fourth argument, 400, is the free disk space, which the
// byte form has at its end, so the arguments and the bytes don't line up from there on.
OmbrixServerHealth health()
{
    return OmbrixServerHealth(1000, 2000, 3000, 400, 50, 60, 7000, 800, 90, 12.5, 3.25, 1.0, 100, 200, 300, 400);
}

// The health form as the peer writes it; the free disk space comes last.
QByteArray healthBytes(bool withFreeDiskSpace)
{
    // A named object is needed because the last element is added under a condition; the other
    // helpers can return a single chain.
    Args args;
    // After 3000 comes 50 and not 400, as the free disk space is held back for the end. The Int32
    // of 400 that closes this chain is the last constructor argument of health(), which happens to
    // have the same number.
    args.i64(1000).i64(2000).i64(3000).i64(50).i64(60).i64(7000).i64(800).i64(90).dbl(12.5).dbl(3.25).dbl(1.0).i32(100).i32(
        200).i32(300).i32(400);
    // Being last, the value can be left out without moving another element. A sample without it is
    // accepted and reads as -1, which keeps "not reported" apart from a disk with 0 free.
    if (withFreeDiskSpace)
        args.i64(400);
    return args.data();
}

// Each entry holds a name, a factory for the message, its type, the expected argument list and the
// expected text. Nested values such as scores and health add their own toString(), so this table
// doesn't pin how those texts look.
std::vector<RoundTripCase> roundTrips()
{
    // Lengths of 500, 600 and 700 make the reports easy to tell apart. The expected text gives
    // just their number, 3, so long reports don't end up in it.
    const QStringList reports{QString(500, 'a'), QString(600, 'b'), QString(700, 'c')};
    // The lambda for the crash reports captures the list by copy, since it runs after this
    // function has returned and a reference would dangle. An absent error is written as an empty
    // ByteArray in the UDP, delete and reset responses, while a real one, as in the reset entry,
    // is a nested list of an Int8 code and a String. Empty ping times leave nothing but the
    // request id.
    return {
        {"TcpPingRequest", [] { return new TcpPingRequest(1, 1700000000000, 35); }, NetworkMessageType::TcpPingRequest,
         Args().i32(1).i64(1700000000000).i16(35), "TcpPingRequest[requestId()=1, m_clientTimestampUtcInMillis=1700000000000, m_previousRoundTripTimeInMillis=35]"},
        {"TcpPingResponse", [] { return new TcpPingResponse(1, 1700000000000, 1700000000020); },
         NetworkMessageType::TcpPingResponse, Args().i32(1).i64(1700000000000).i64(1700000000020), "TcpPingResponse[m_requestId=1, m_error=ResponseError[m_errorCode=0, m_errorText=], m_clientTimestampUtcInMillis=1700000000000, m_serverTimestampUtcInMillis=1700000000020]"},
        {"UdpPingRequest", [] { return new UdpPingRequest(2); }, NetworkMessageType::UdpPingRequest, Args().i32(2), "UdpPingRequest[requestId()=2]"},
        {"UdpPingResponse", [] { return new UdpPingResponse(2, ResponseError()); }, NetworkMessageType::UdpPingResponse,
         Args().i32(2).bytes({}), "UdpPingResponse[m_requestId=2, m_error=ResponseError[m_errorCode=0, m_errorText=]]"},
        {"PingScoresRequest", [] { return new PingScoresRequest(3); }, NetworkMessageType::PingScoresRequest,
         Args().i32(3), "PingScoresRequest[requestId()=3]"},
        {"PingScoresResponse", [] { return new PingScoresResponse(3, scores()); },
         NetworkMessageType::PingScoresResponse,
         Args().i32(3).bytes(scoreRecord(2, 21, 5) + scoreRecord(9, 30, 4)), QStringLiteral("PingScoresResponse[m_requestId=3, m_error=ResponseError[m_errorCode=0, m_errorText=], 2=") + PingScore(21, 5).toString() + QStringLiteral(", 9=") + PingScore(30, 4).toString() + QStringLiteral("]")},
        {"PingTimesRequest", [] { return new PingTimesRequest(4, 32); }, NetworkMessageType::PingTimesRequest,
         Args().i32(4).i32(32), "PingTimesRequest[requestId()=4, m_maxPingTimesCount=32]"},
        {"PingTimesResponse", [] { return new PingTimesResponse(4, pingTimes()); }, NetworkMessageType::PingTimesResponse,
         Args().i32(4).i64(4).i16s({}).i64(12).i16s({10, 11}), QStringLiteral("PingTimesResponse[m_requestId=4, m_error=ResponseError[m_errorCode=0, m_errorText=], m_pingTimes=") + pingTimes().toString() + QStringLiteral("]")},
        {"PingTimesResponse empty", [] { return new PingTimesResponse(4, PingTimes()); },
         NetworkMessageType::PingTimesResponse, Args().i32(4), QStringLiteral("PingTimesResponse[m_requestId=4, m_error=ResponseError[m_errorCode=0, m_errorText=], m_pingTimes=") + PingTimes().toString() + QStringLiteral("]")},
        {"ServerCrashReportsRequest", [] { return new ServerCrashReportsRequest(5, 10); },
         NetworkMessageType::ServerCrashReportsRequest, Args().i32(5).i32(10), "ServerCrashReportsRequest[requestId()=5, m_limit=10]"},
        {"ServerCrashReportsResponse", [reports] { return new ServerCrashReportsResponse(5, reports); },
         NetworkMessageType::ServerCrashReportsResponse, Args().i32(5).strs(reports), "ServerCrashReportsResponse[m_requestId=5, m_error=ResponseError[m_errorCode=0, m_errorText=], error()=ResponseError[m_errorCode=0, m_errorText=], m_crashReports.size()=3]"},
        {"DeleteServerCrashReportsRequest", [] { return new DeleteServerCrashReportsRequest(6); },
         NetworkMessageType::DeleteServerCrashReportsRequest, Args().i32(6), "DeleteServerCrashReportsRequest[requestId()=6]"},
        {"DeleteServerCrashReportsResponse", [] { return new DeleteServerCrashReportsResponse(6, ResponseError()); },
         NetworkMessageType::DeleteServerCrashReportsResponse, Args().i32(6).bytes({}), "DeleteServerCrashReportsResponse[m_requestId=6, m_error=ResponseError[m_errorCode=0, m_errorText=]]"},
        {"ServerHealthRequest", [] { return new ServerHealthRequest(7); }, NetworkMessageType::ServerHealthRequest,
         Args().i32(7), "ServerHealthRequest[requestId()=7]"},
        {"ServerHealthResponse", [] { return new ServerHealthResponse(7, health(), "5.2.1", 18, 21, 86400000, 40, 31); },
         NetworkMessageType::ServerHealthResponse,
         Args().i32(7).bytes(healthBytes(true)).str("5.2.1").i16(18).i16(21).i64(86400000).i32(40).i32(31), QStringLiteral("ServerHealthResponse[m_requestId=7, m_error=ResponseError[m_errorCode=0, m_errorText=], m_ombrixServerHealth=") + health().toString() + QStringLiteral(", m_ombrixServerVersion=5.2.1, m_ombrixServerMinProtocolVersion=18, m_ombrixServerMaxProtocolVersion=21, m_ombrixServerUptimeInMillis=86400000, m_numberOfTcpConnections=40, m_numberOfUserSessions=31]")},
        {"ResetServerIdRequest", [] { return new ResetServerIdRequest(8); }, NetworkMessageType::ResetServerIdRequest,
         Args().i32(8), "ResetServerIdRequest[requestId()=8]"},
        {"ResetServerIdResponse", [] { return new ResetServerIdResponse(8, ResponseError(4, "denied")); },
         NetworkMessageType::ResetServerIdResponse, Args().i32(8).bytes(Args().i8(4).str("denied").data()), "ResetServerIdResponse[m_requestId=8, m_error=ResponseError[m_errorCode=4, m_errorText=denied]]"},
    };
}

} // namespace

// Runs the table above, which holds the complete form of each message. Shorter forms that are also
// accepted have their place in the two ReadsFromPeer tests.
TEST(PingCrashReportAndHealthMessages, RoundTripThroughEnvelopeAndFactory)
{
    for (const RoundTripCase &c : roundTrips())
        expectRoundTrip(c);
}

// Pins how forgiving each ping message is. The TCP messages accept a missing last value as 0 but
// refuse one of the wrong type, scores drop incomplete records, and ping times put defaults in
// place of wrong pairs.
TEST(PingMessages, ReadsFromPeer)
{
    // The value 35 would fit, but the round-trip time must be an Int16 if it is there at all.
    // Leaving it out is accepted, as the first case of the table shows.
    const ArgList tcpRequestInt32Rtt = Args().i32(1).i64(5).i32(35);
    // The same rule for the server time, which must be an Int64: a missing value reads as 0, an
    // Int32 is refused.
    const ArgList tcpResponseInt32Server = Args().i32(1).i64(5).i32(7);
    // The error element is required here even when there is no error, in which case it is an empty
    // ByteArray. A response holding just the id must not pass as a success.
    const ArgList udpResponseIdOnly = Args().i32(2);
    const ArgList scoresAsString = Args().i32(3).str("x");
    // The ping times response is lenient about its pairs but not about the request id, which must
    // be an Int32.
    const ArgList timesInt64Id = Args().i64(4);
    // The count has no default when read, unlike the last value of the TCP messages.
    const ArgList timesRequestShort = Args().i32(4);
    // Where reading changes the content, the last field gives the list in its normal form. Whole
    // 12-byte records count: 11 bytes hold none, and 25 hold two with one byte left over. Both of
    // those have the id 7, and the later one, PingScore(3, 4), comes out first. An id without a
    // list gets an empty one. A String and an Int32 in place of a pair become id 0 with no times,
    // and no log line is expected.
    const ReadCase cases[] = {
        {"tcp request without round-trip time", NetworkMessageType::TcpPingRequest, Args().i32(1).i64(5), "TcpPingRequest[requestId()=1, m_clientTimestampUtcInMillis=5, m_previousRoundTripTimeInMillis=0]", {},
         Args().i32(1).i64(5).i16(0).list()},
        {"tcp response without server time", NetworkMessageType::TcpPingResponse, Args().i32(1).i64(5), "TcpPingResponse[m_requestId=1, m_error=ResponseError[m_errorCode=0, m_errorText=], m_clientTimestampUtcInMillis=5, m_serverTimestampUtcInMillis=0]", {},
         Args().i32(1).i64(5).i64(0).list()},
        {"11 score bytes read as no scores", NetworkMessageType::PingScoresResponse, Args().i32(3).bytes(QByteArray(11, 1)),
         "PingScoresResponse[m_requestId=3, m_error=ResponseError[m_errorCode=0, m_errorText=]]", {}, Args().i32(3).bytes({}).list()},
        {"25 score bytes read as two records", NetworkMessageType::PingScoresResponse,
         Args().i32(3).bytes(scoreRecord(7, 1, 2) + scoreRecord(7, 3, 4) + "x"), QStringLiteral("PingScoresResponse[m_requestId=3, m_error=ResponseError[m_errorCode=0, m_errorText=], 7=") + PingScore(3, 4).toString() + QStringLiteral(", 7=") + PingScore(1, 2).toString() + QStringLiteral("]"), {},
         Args().i32(3).bytes(scoreRecord(7, 3, 4) + scoreRecord(7, 1, 2)).list()},
        {"times of the request id alone", NetworkMessageType::PingTimesResponse, Args().i32(4), QStringLiteral("PingTimesResponse[m_requestId=4, m_error=ResponseError[m_errorCode=0, m_errorText=], m_pingTimes=") + PingTimes().toString() + QStringLiteral("]"), {}},
        {"odd trailing user id", NetworkMessageType::PingTimesResponse, Args().i32(4).i64(12).i16s({5}).i64(13), QStringLiteral("PingTimesResponse[m_requestId=4, m_error=ResponseError[m_errorCode=0, m_errorText=], m_pingTimes=") + timesOf({{12, {5}}, {13, {}}}).toString() + "]", {},
         Args().i32(4).i64(12).i16s({5}).i64(13).i16s({}).list()},
        {"two lists under one user id come out reversed", NetworkMessageType::PingTimesResponse,
         Args().i32(4).i64(12).i16s({1}).i64(12).i16s({2, 3}), QStringLiteral("PingTimesResponse[m_requestId=4, m_error=ResponseError[m_errorCode=0, m_errorText=], m_pingTimes=") + timesOf({{12, {1}}, {12, {2, 3}}}).toString() + "]", {},
         Args().i32(4).i64(12).i16s({2, 3}).i64(12).i16s({1}).list()},
        {"times pair of wrong types", NetworkMessageType::PingTimesResponse, Args().i32(4).str("x").i32(1), QStringLiteral("PingTimesResponse[m_requestId=4, m_error=ResponseError[m_errorCode=0, m_errorText=], m_pingTimes=") + timesOf({{0, {}}}).toString() + "]", {},
         Args().i32(4).i64(0).i16s({}).list()},
        {"tcp request Int32 round-trip time", NetworkMessageType::TcpPingRequest, tcpRequestInt32Rtt, {},
         readFailure(NetworkMessageType::TcpPingRequest, tcpRequestInt32Rtt)},
        {"tcp response Int32 server time", NetworkMessageType::TcpPingResponse, tcpResponseInt32Server, {},
         readFailure(NetworkMessageType::TcpPingResponse, tcpResponseInt32Server)},
        {"udp response without error element", NetworkMessageType::UdpPingResponse, udpResponseIdOnly, {},
         readFailure(NetworkMessageType::UdpPingResponse, udpResponseIdOnly)},
        {"scores as a String", NetworkMessageType::PingScoresResponse, scoresAsString, {},
         readFailure(NetworkMessageType::PingScoresResponse, scoresAsString)},
        {"times with Int64 request id", NetworkMessageType::PingTimesResponse, timesInt64Id, {},
         readFailure(NetworkMessageType::PingTimesResponse, timesInt64Id)},
        {"times request without count", NetworkMessageType::PingTimesRequest, timesRequestShort, {},
         readFailure(NetworkMessageType::PingTimesRequest, timesRequestShort)},
    };
    // The name in each case tells which input is meant, so give a new case a name of its own.
    for (const ReadCase &c : cases)
        expectRead(c);
    // A default-constructed request still writes both elements, each as 0, so its list has the two
    // that reading requires.
    EXPECT_EQ(PingTimesRequest().toArgs(), Args().i32(0).i32(0).list());

    // Golden bytes: per score Int64 id, Int16 latency, Int16 jitter, little-endian, ids ascending.
    EXPECT_EQ(PingScoresResponse::toByteArray(scores()).toHex(),
              QByteArray("0200000000000000" "1500" "0500"
                         "0900000000000000" "1e00" "0400"));
    // Shows that the numbers are signed when read: fd followed by seven ff bytes is -3, e8 03 is
    // 0x03e8 = 1000, and ff ff is -1, not 65535.
    EXPECT_EQ(PingScoresResponse::fromByteArray(QByteArray::fromHex("fdffffffffffffff" "e803" "ffff")),
              (PingScoresResponse::PingScores{{-3, PingScore(1000, -1)}}));
}

// Concentrates on the health response, which is accepted with its three closing values or without
// them. The nested sample is decoded separately, so a bad sample and a bad outer list lead to
// different log lines.
TEST(CrashReportAndHealthMessages, ReadsFromPeer)
{
    // One String isn't taken as a list with a single report; the element must be a string list.
    const ArgList reportsAsString = Args().i32(5).str("report");
    // All eight elements are present, but the last is an Int64 where an Int32 belongs. At full
    // length the closing values are checked, so the message is refused and no zeros are filled in.
    const ArgList healthEightInt64 = Args().i32(7).bytes(healthBytes(true)).str("5").i16(1).i16(2).i64(3).i32(4).i64(5);
    // The outer list has an accepted length and the right types, which leaves the empty sample as
    // the sole reason for failure. Unlike the audio and video frames, health has no null form that
    // an empty ByteArray could stand for.
    const ArgList healthEmpty = Args().i32(7).bytes({}).str("5").i16(1).i16(2);
    // Four elements, one fewer than the shortest accepted form, which ends with the maximum
    // protocol version.
    const ArgList healthShort = Args().i32(7).bytes(healthBytes(true)).str("5").i16(1);
    // As with the UDP response, an id without the error element is refused, although an empty
    // error is fine.
    const ArgList resetResponseIdOnly = Args().i32(8);
    // The three closing values are taken together or not at all. With five elements they read as
    // 0, and with seven they do too: the uptime of 3 and the 4 connections that were sent are
    // dropped, as the last field shows. For an empty or undecodable sample, the first log line
    // names the health object and not the wrong arguments.
    const ReadCase cases[] = {
        {"no crash reports", NetworkMessageType::ServerCrashReportsResponse, Args().i32(5).strs({}), "ServerCrashReportsResponse[m_requestId=5, m_error=ResponseError[m_errorCode=0, m_errorText=], error()=ResponseError[m_errorCode=0, m_errorText=], m_crashReports.size()=0]", {}},
        {"delete response with empty error", NetworkMessageType::DeleteServerCrashReportsResponse, Args().i32(6).bytes({}),
         "DeleteServerCrashReportsResponse[m_requestId=6, m_error=ResponseError[m_errorCode=0, m_errorText=]]", {}},
        {"reset response with empty error", NetworkMessageType::ResetServerIdResponse, Args().i32(8).bytes({}), "ResetServerIdResponse[m_requestId=8, m_error=ResponseError[m_errorCode=0, m_errorText=]]", {}},
        {"health of five elements", NetworkMessageType::ServerHealthResponse,
         Args().i32(7).bytes(healthBytes(true)).str("5").i16(1).i16(2), QStringLiteral("ServerHealthResponse[m_requestId=7, m_error=ResponseError[m_errorCode=0, m_errorText=], m_ombrixServerHealth=") + health().toString() + QStringLiteral(", m_ombrixServerVersion=5, m_ombrixServerMinProtocolVersion=1, m_ombrixServerMaxProtocolVersion=2, m_ombrixServerUptimeInMillis=0, m_numberOfTcpConnections=0, m_numberOfUserSessions=0]"), {},
         Args().i32(7).bytes(healthBytes(true)).str("5").i16(1).i16(2).i64(0).i32(0).i32(0).list()},
        {"health of seven elements", NetworkMessageType::ServerHealthResponse,
         Args().i32(7).bytes(healthBytes(true)).str("5").i16(1).i16(2).i64(3).i32(4), QStringLiteral("ServerHealthResponse[m_requestId=7, m_error=ResponseError[m_errorCode=0, m_errorText=], m_ombrixServerHealth=") + health().toString() + QStringLiteral(", m_ombrixServerVersion=5, m_ombrixServerMinProtocolVersion=1, m_ombrixServerMaxProtocolVersion=2, m_ombrixServerUptimeInMillis=0, m_numberOfTcpConnections=0, m_numberOfUserSessions=0]"), {},
         Args().i32(7).bytes(healthBytes(true)).str("5").i16(1).i16(2).i64(0).i32(0).i32(0).list()},
        {"health sample without free disk space", NetworkMessageType::ServerHealthResponse,
         Args().i32(7).bytes(healthBytes(false)).str("5").i16(1).i16(2), QStringLiteral("ServerHealthResponse[m_requestId=7, m_error=ResponseError[m_errorCode=0, m_errorText=], m_ombrixServerHealth=") + OmbrixServerHealth(1000, 2000, 3000, -1, 50, 60, 7000, 800, 90, 12.5, 3.25, 1.0, 100, 200, 300, 400).toString() + QStringLiteral(", m_ombrixServerVersion=5, m_ombrixServerMinProtocolVersion=1, m_ombrixServerMaxProtocolVersion=2, m_ombrixServerUptimeInMillis=0, m_numberOfTcpConnections=0, m_numberOfUserSessions=0]"), {}},
        {"reports as a String", NetworkMessageType::ServerCrashReportsResponse, reportsAsString, {},
         readFailure(NetworkMessageType::ServerCrashReportsResponse, reportsAsString)},
        {"health with Int64 last", NetworkMessageType::ServerHealthResponse, healthEightInt64, {},
         readFailure(NetworkMessageType::ServerHealthResponse, healthEightInt64)},
        {"health with empty sample", NetworkMessageType::ServerHealthResponse, healthEmpty, {},
         {"Cannot create ChatServerHealth from QByteArray", cannotCreate(NetworkMessageType::ServerHealthResponse)}},
        {"health with undecodable sample", NetworkMessageType::ServerHealthResponse,
         Args().i32(7).bytes(Args().i64(1).data()).str("5").i16(1).i16(2), {},
         {"Cannot create ChatServerHealth from QByteArray", cannotCreate(NetworkMessageType::ServerHealthResponse)}},
        {"health without max version", NetworkMessageType::ServerHealthResponse, healthShort, {},
         readFailure(NetworkMessageType::ServerHealthResponse, healthShort)},
        {"reset response of the id alone", NetworkMessageType::ResetServerIdResponse, resetResponseIdOnly, {},
         readFailure(NetworkMessageType::ResetServerIdResponse, resetResponseIdOnly)},
    };
    // Accepted and refused lists go through the same call; what is expected of each is held in the
    // case itself.
    for (const ReadCase &c : cases)
        expectRead(c);
}
