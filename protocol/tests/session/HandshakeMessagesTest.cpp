/*
 * Pins the wire form, the debug text and the failure behaviour of the handshake and connection
 * messages. Tables of round trips and malformed lists run through shared helpers, while the other
 * tests feed argument lists built by hand to a reader and check the fields that come out. Together
 * they fix which trailing elements may be missing, which fallback stands in for a missing or
 * unknown value, and what is logged. Lists are built by hand because a round trip alone cannot
 * show a mistake made alike in writing and reading.
 */
#include "SessionTestSupport.h"

#include "handshake_login_logout/HandshakeRequest.h"
#include "handshake_login_logout/HandshakeResponse.h"
#include "handshake_login_logout/InitConnectionRequest.h"
#include "handshake_login_logout/InitConnectionResponse.h"

using namespace client_server_protocol;
using namespace session_test;

namespace {

// The start of a response's debug text when it has no error: code 0 and an empty text. The caller
// fills in the request id with arg().
const QString kNoError = QStringLiteral("m_requestId=%1, m_error=ResponseError[m_errorCode=0, m_errorText=]");

TEST(HandshakeMessages, RoundTrip)
{
    // Each row holds a label, a message, its type number and its debug text. The types 5, 2, 1
    // print as {1,2,5} because they are held in a sorted set. The server id prints as hex, so the
    // two bytes of "id" give 6964, whereas the user session id prints only as its length, 20. The
    // protocol versions of the response are 16-bit, so 32767 is the largest, while the request's
    // version is an Int32.
    runAll({
        roundTrip("handshake request", HandshakeRequest(7, 21, HostPort("chat.example.org", 4443), {5, 2, 1}),
                  NetworkMessageType::HandshakeRequest,
                  "HandshakeRequest[requestId()=7, m_clientProtocolVersion=21, "
                  "m_ombrixServerHostPort=QString HostPort[m_host=chat.example.org, m_port=4443], "
                  "m_networkMessageTypesSupportedByClient={1,2,5}]"),
        roundTrip("handshake request without types", HandshakeRequest(8, 20, HostPort("h", 1), {}),
                  NetworkMessageType::HandshakeRequest,
                  "HandshakeRequest[requestId()=8, m_clientProtocolVersion=20, "
                  "m_ombrixServerHostPort=QString HostPort[m_host=h, m_port=1], m_networkMessageTypesSupportedByClient={}]"),
        roundTrip("handshake response with redirect",
                  HandshakeResponse(7, ResponseError(), 19, 21, HostPort("other.example.org", 5000),
                                    QByteArray::fromHex("0a0bff"), {300, 2}),
                  NetworkMessageType::HandshakeResponse,
                  "HandshakeResponse[" + kNoError.arg(7)
                      + ", m_minProtocolVersionSupportedByServer=19, m_maxProtocolVersionSupportedByServer=21, "
                        "m_redirectHostPort=QString HostPort[m_host=other.example.org, m_port=5000], m_serverId=0a0bff, "
                        "m_networkMessageTypesSupportedByServer={2,300}]"),
        roundTrip("handshake response without redirect",
                  HandshakeResponse(9, ResponseError(), -1, 32767, HostPort(), QByteArray("id"), {1}),
                  NetworkMessageType::HandshakeResponse,
                  "HandshakeResponse[" + kNoError.arg(9)
                      + ", m_minProtocolVersionSupportedByServer=-1, m_maxProtocolVersionSupportedByServer=32767, "
                        "m_redirectHostPort=QString HostPort[Null], m_serverId=6964, "
                        "m_networkMessageTypesSupportedByServer={1}]"),
        roundTrip("handshake refusal", HandshakeResponse(10, ResponseError(4, "Protocol too old")),
                  NetworkMessageType::HandshakeResponse,
                  "HandshakeResponse[m_requestId=10, m_error=ResponseError[m_errorCode=4, m_errorText=Protocol too old], "
                  "m_minProtocolVersionSupportedByServer=0, m_maxProtocolVersionSupportedByServer=0, "
                  "m_redirectHostPort=QString HostPort[Null], m_serverId=, m_networkMessageTypesSupportedByServer={}]"),
        roundTrip("init connection request", InitConnectionRequest(11, QByteArray("0123456789abcdef0123")),
                  NetworkMessageType::InitConnectionRequest,
                  "InitConnectionRequest[requestId()=11, m_userSessionId=20]"),
        roundTrip("init connection: logged in", InitConnectionResponse(12, InitConnectionResponse::StatusIsLoggedIn),
                  NetworkMessageType::InitConnectionResponse, "InitConnectionResponse[" + kNoError.arg(12) + ", m_status=0]"),
        roundTrip("init connection: login required",
                  InitConnectionResponse(13, InitConnectionResponse::StatusLoginRequired),
                  NetworkMessageType::InitConnectionResponse, "InitConnectionResponse[" + kNoError.arg(13) + ", m_status=1]"),
        roundTrip("init connection: unknown error",
                  InitConnectionResponse(14, InitConnectionResponse::StatusUnknownError),
                  NetworkMessageType::InitConnectionResponse, "InitConnectionResponse[" + kNoError.arg(14) + ", m_status=3]"),
    });
}

TEST(HandshakeMessages, NullMessages)
{
    EXPECT_EQ(HandshakeRequest().toString(), "HandshakeRequest[Null]");
    // The address of a default-constructed request is null, unlike that of a request read without
    // an address element.
    EXPECT_TRUE(HandshakeRequest().ombrixServerHostPort().isNull());
    EXPECT_EQ(InitConnectionRequest().toString(), "InitConnectionRequest[Null]");
    // The fallback must not be the zero value, because 0 is StatusIsLoggedIn and a null response
    // would then look like a running login.
    EXPECT_EQ(InitConnectionResponse().status(), InitConnectionResponse::StatusUnknownError);
    const HandshakeResponse response;
    // The getters of a null response are called directly: they must give zero, null or empty
    // values and not depend on any data being set.
    EXPECT_EQ(response.minProtocolVersionSupportedByServer(), 0);
    EXPECT_TRUE(response.redirectHostPort().isNull());
    EXPECT_TRUE(response.serverId().isEmpty());
}

TEST(HandshakeMessages, MalformedArguments)
{
    // Seventeen bytes long, which is the 17 in the expected log lines below.
    const QByteArray sessionId("secret-session-id");
    // Element types are matched exactly, with no widening or narrowing. The request rows expect
    // the type and index of the first element that cannot be read: counting from 0, a host at
    // index 2 without a port fails at index 3, although both may be missing together. The response
    // rows expect the whole list to be printed. Where the session id is sent with an element of a
    // wrong type, the row also carries it in readable form, as plain text for a String and as hex
    // for a ByteArray.
    runAll({
        // The handshake request logs its reader's own error text.
        malformed<HandshakeRequest>("request id only", Args().i32(7), quoted("Cannot read qint32 by index 1")),
        malformed<HandshakeRequest>("16-bit version", Args().i32(7).i16(21), quoted("Cannot read qint32 by index 1")),
        malformed<HandshakeRequest>("host without port", Args().i32(7).i32(21).str("h"),
                                    quoted("Cannot read quint16 by index 3")),
        malformed<HandshakeRequest>("32-bit port", Args().i32(7).i32(21).str("h").i32(80),
                                    quoted("Cannot read quint16 by index 3")),
        malformed<HandshakeRequest>("types as Int64List", Args().i32(7).i32(21).str("h").u16(80).i64s({1}),
                                    quoted("Cannot read QList<qint16> by index 4")),
        malformed<HandshakeResponse>("no port", Args().i32(1).bytes({}).i16(1).i16(2).str("h"),
                                     wrongArgs(Args().i32(1).bytes({}).i16(1).i16(2).str("h"))),
        malformed<HandshakeResponse>("32-bit version", Args().i32(1).bytes({}).i32(1).i16(2).str("").u16(0),
                                     wrongArgs(Args().i32(1).bytes({}).i32(1).i16(2).str("").u16(0))),
        malformed<HandshakeResponse>("server id as String",
                                     Args().i32(1).bytes({}).i16(1).i16(2).str("").u16(0).str("id"),
                                     wrongArgs(Args().i32(1).bytes({}).i16(1).i16(2).str("").u16(0).str("id"))),
        malformed<HandshakeResponse>(
            "types as Int64List", Args().i32(1).bytes({}).i16(1).i16(2).str("").u16(0).bytes("id").i64s({}),
            wrongArgs(Args().i32(1).bytes({}).i16(1).i16(2).str("").u16(0).bytes("id").i64s({}))),
        // The session id is a secret: the log shows element types and lengths only.
        malformed<InitConnectionRequest>("no session id", Args().i32(3), "Wrong args: \"[Int32]\""),
        malformed<InitConnectionRequest>("session id as String", Args().i32(3).str(QString::fromLatin1(sessionId)),
                                         "Wrong args: \"[Int32, String(17)]\"", QString::fromLatin1(sessionId)),
        malformed<InitConnectionRequest>("request id as Int64", Args().i64(3).bytes(sessionId),
                                         "Wrong args: \"[Int64, ByteArray(17)]\"", QString::fromLatin1(sessionId.toHex())),
        malformed<InitConnectionResponse>("no status", Args().i32(3), wrongArgs(Args().i32(3))),
        malformed<InitConnectionResponse>("status as Int32", Args().i32(3).i32(1), wrongArgs(Args().i32(3).i32(1))),
    });
}

TEST(HandshakeMessages, RequestAddressAndTypesAreOptional)
{
    // Two elements: an empty, non-null address and no types.
    const HandshakeRequest two = readQuietly<HandshakeRequest>(Args().i32(4).i32(21));
    EXPECT_EQ(two.requestId(), 4);
    EXPECT_EQ(two.clientProtocolVersion(), 21);
    // The missing elements are replaced by an empty host and port 0, and an address is built from
    // these. So isNull() cannot tell a caller that the client sent no address.
    EXPECT_FALSE(two.ombrixServerHostPort().isNull());
    EXPECT_EQ(two.ombrixServerHostPort(), HostPort(QString(), 0));
    EXPECT_TRUE(two.networkMessageTypesSupportedByClient().isEmpty());

    const HandshakeRequest four = readQuietly<HandshakeRequest>(Args().i32(4).i32(21).str("h").u16(80));
    EXPECT_EQ(four.ombrixServerHostPort(), HostPort("h", 80));
    // The types can be missing on their own, after a complete address.
    EXPECT_TRUE(four.networkMessageTypesSupportedByClient().isEmpty());

    // A blank host is taken as it is: only the response checks its address.
    const HandshakeRequest blank = readQuietly<HandshakeRequest>(Args().i32(4).i32(21).str(" ").u16(0));
    EXPECT_EQ(blank.ombrixServerHostPort(), HostPort(" ", 0));
}

TEST(HandshakeMessages, ResponseServerIdAndTypesAreOptional)
{
    // The eight elements are request id, error, two versions, host, port, server id and types.
    // Cutting this list to six and to seven shows that the last two are optional one after the
    // other.
    const ArgList full =
        HandshakeResponse(5, ResponseError(), 1, 2, HostPort("h", 9), QByteArray("sid"), {3}).toArgs();
    const HandshakeResponse six = readQuietly<HandshakeResponse>(prefix(full, 6));
    EXPECT_EQ(six.redirectHostPort(), HostPort("h", 9));
    // A missing server id reads as an empty one, so the two cannot be told apart afterwards.
    EXPECT_TRUE(six.serverId().isEmpty());
    EXPECT_TRUE(six.networkMessageTypesSupportedByServer().isEmpty());

    const HandshakeResponse seven = readQuietly<HandshakeResponse>(prefix(full, 7));
    EXPECT_EQ(seven.serverId(), QByteArray("sid"));
    EXPECT_TRUE(seven.networkMessageTypesSupportedByServer().isEmpty());

    const HandshakeResponse extra = readQuietly<HandshakeResponse>(Args().i32(5).bytes({}).i16(1).i16(2).str("")
                                                                         .u16(0).bytes("sid").i16s({3}).i32(0));
    // The Int32 after the types is a ninth element and must not disturb the read.
    EXPECT_EQ(extra.networkMessageTypesSupportedByServer(), FlatSet<short>{3});
}

TEST(HandshakeMessages, RedirectOnlyForAValidAddress)
{
    struct Case
    {
        QString host;
        int port;
        HostPort expected;
    };
    // A redirect needs a host that is not blank and a port other than 0; otherwise the address
    // reads as null. The blank test does not change the host: " padded " keeps its spaces.
    const Case cases[] = {
        {"", 443, HostPort()},
        {"   ", 443, HostPort()},
        {"next.example.org", 0, HostPort()},
        {"next.example.org", 443, HostPort("next.example.org", 443)},
        {" padded ", 1, HostPort(" padded ", 1)},
    };
    for (const Case &c : cases) {
        // Names the failing row by host and port, for example ":443" for the empty host.
        SCOPED_TRACE(c.host.toStdString() + ":" + std::to_string(c.port));
        const HandshakeResponse read = readQuietly<HandshakeResponse>(
            Args().i32(1).bytes({}).i16(21).i16(21).str(c.host).u16(c.port));
        EXPECT_EQ(read.redirectHostPort(), c.expected);
        // Nullness is checked apart from equality, so that the rows without a redirect do not rest
        // on how two addresses compare.
        EXPECT_EQ(read.redirectHostPort().isNull(), c.expected.isNull());
    }
}

TEST(HandshakeMessages, TypeSetsAreSortedWithoutDuplicates)
{
    const HandshakeRequest request =
        readQuietly<HandshakeRequest>(Args().i32(1).i32(21).str("h").u16(1).i16s({5, 2, 5}));
    // The list is sent unsorted and with 5 twice. The set that takes it up puts it in order and
    // drops the repeat, so the sender need not do so.
    EXPECT_EQ(request.networkMessageTypesSupportedByClient(), (FlatSet<short>{2, 5}));
    const HandshakeResponse response = readQuietly<HandshakeResponse>(
        Args().i32(1).bytes({}).i16(1).i16(2).str("").u16(0).bytes({}).i16s({5, 2, 5}));
    EXPECT_EQ(response.networkMessageTypesSupportedByServer(), (FlatSet<short>{2, 5}));
}

TEST(HandshakeMessages, ResponseErrorIsRead)
{
    // The error travels as an encoding of its own inside the ByteArray at index 1. Code 3 and the
    // text must both come out of the nested bytes.
    const HandshakeResponse read = readQuietly<HandshakeResponse>(
        Args().i32(2).bytes(ResponseError(3, "go away").toByteArray()).i16(1).i16(2).str("").u16(0));
    EXPECT_EQ(read.error(), ResponseError(3, "go away"));
}

TEST(HandshakeMessages, UnknownStatusReadsAsUnknownError)
{
    struct Case
    {
        int number;
        InitConnectionResponse::Status expected;
        // The lines the read is expected to log, none for a known number.
        QStringList lines;
    };
    // The known numbers are 0, 1 and 3, so 2 falls into the gap, while -1 and 127 lie outside on
    // either side. A received 3 and an unknown number give the same status, and only the log line
    // tells them apart.
    const Case cases[] = {
        {0, InitConnectionResponse::StatusIsLoggedIn, {}},
        {1, InitConnectionResponse::StatusLoginRequired, {}},
        {3, InitConnectionResponse::StatusUnknownError, {}},
        {2, InitConnectionResponse::StatusUnknownError, {"Unexpected statusValue: 2"}},
        {-1, InitConnectionResponse::StatusUnknownError, {"Unexpected statusValue: -1"}},
        {127, InitConnectionResponse::StatusUnknownError, {"Unexpected statusValue: 127"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.number);
        // The number goes out as an Int8, so a row must stay within -128 to 127.
        const InitConnectionResponse read = readQuietly<InitConnectionResponse>(Args().i32(6).i8(c.number), c.lines);
        EXPECT_EQ(read.status(), c.expected);
        // Falling back to the unknown status does not make up a response error: callers have to
        // look at the status.
        EXPECT_FALSE(read.error().hasError());
    }
}

TEST(HandshakeMessages, StatusNames)
{
    EXPECT_EQ(InitConnectionResponse::statusName(InitConnectionResponse::StatusIsLoggedIn), "StatusIsLoggedIn");
    EXPECT_EQ(InitConnectionResponse::statusName(InitConnectionResponse::StatusLoginRequired), "StatusLoginRequired");
    EXPECT_EQ(InitConnectionResponse::statusName(InitConnectionResponse::StatusUnknownError), "StatusUnknownError");
    // Started after the known names, so the list checked below is that of the odd value alone.
    testkit::LogCapture log;
    // The cast makes a status that has no name. Its digits are returned in place of one, and the
    // value is logged.
    EXPECT_EQ(InitConnectionResponse::statusName(InitConnectionResponse::Status(2)), "2");
    EXPECT_EQ(log.messages(QtCriticalMsg), QStringList{"Unexpected status: 2"});
}

TEST(HandshakeMessages, ErrorResponsesKeepTheirWireForm)
{
    const InitConnectionResponse refused(7, ResponseError("boom"));
    EXPECT_FALSE(refused.isNull());
    EXPECT_EQ(refused.status(), InitConnectionResponse::StatusUnknownError);
    EXPECT_EQ(refused.error(), ResponseError("boom"));
    // Only the request id and status 3 are written. The text "boom" stays with this object, so the
    // receiver learns that something failed but not what.
    EXPECT_EQ(refused.toArgs(), Args().i32(7).i8(3));

    const QSharedPointer<Response> initError =
        NetworkMessage::createErrorResponse(InitConnectionRequest(8, "id"), ResponseError("no"));
    // The request decides the class of the error response. The cast gives null, and the test
    // stops, if another class was created.
    ASSERT_TRUE(dynamic_cast<InitConnectionResponse *>(initError.data()));
    EXPECT_EQ(initError->toArgs(), Args().i32(8).i8(3));

    const QSharedPointer<Response> handshakeError =
        NetworkMessage::createErrorResponse(HandshakeRequest(9, 21, HostPort("h", 1), {}), ResponseError("no"));
    ASSERT_TRUE(dynamic_cast<HandshakeResponse *>(handshakeError.data()));
    // Unlike the connection response, this one does carry its error. All eight elements are still
    // written, with zeros and empty values after the error. The null redirect goes out as an empty
    // host and port 0, which the reader turns back into a null address.
    EXPECT_EQ(handshakeError->toArgs(),
              Args().i32(9).bytes(ResponseError("no").toByteArray()).i16(0).i16(0).str("").u16(0).bytes({})
                    .i16s({}));
}

} // namespace
