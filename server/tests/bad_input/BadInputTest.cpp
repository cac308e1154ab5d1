/*
 * Sends malformed, oversized, untimely and unsupported input to a running server and checks the
 * reaction: a closed connection, or an answer on a connection that stays open. Most inputs are
 * rows of one table, each with the stage its client must reach first, a function that sends the
 * bytes, and the expected outcome with its log text. A second client pings after each row to show
 * that the others are still served. Frames are built by hand where the protocol classes would
 * produce correct ones.
 */
#include "ServerErrorEvent.h"
#include "TypingStateBroadcast.h"
#include "core/Request.h"
#include "diagnostics/ping/TcpPingRequest.h"
#include "handshake_login_logout/LoginRequest.h"
#include "handshake_login_logout/LoginResponse.h"
#include "invitations/DeclineInviteRequest.h"
#include "invitations/DeclineInviteResponse.h"
#include "nudge/SendNudgeRequest.h"
#include "nudge/SendNudgeResponse.h"
#include "serialization/DataFrame.h"
#include "testkit/EventLoopWait.h"
#include "testkit/HostileClients.h"
#include "testkit/LogCapture.h"
#include "testkit/ServerFixture.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <functional>

namespace csp = client_server_protocol;
using testkit::ProtocolClient;
using testkit::ServerFixture;

namespace {

// The flood row expects a log text with the number 50 written out, so a change here has to be made
// there too.
constexpr int FloodLimit = 50;

int nextId()
{
    return csp::Request::nextRequestId();
}

// Writes the signature, then length and checksum as four little-endian bytes each. Nothing checks
// that they agree with a payload, so a test can declare 8388609 bytes, or -5, and send no payload
// at all.
QByteArray frameHeader(qint32 length, qint32 checksum)
{
    QByteArray bytes(DataFrame::DataFrameSignature, DataFrame::SignatureSize);
    char number[4];
    // The buffer is used twice; append copies its four bytes, so the checksum may overwrite the
    // length.
    qToLittleEndian<qint32>(length, number);
    bytes.append(number, 4);
    qToLittleEndian<qint32>(checksum, number);
    bytes.append(number, 4);
    return bytes;
}

// An envelope starts with its type in two little-endian bytes, and the arguments follow directly.
// The type is a plain number so that unknown ones can be sent as well.
QByteArray envelopeOfType(quint16 type, const QByteArray &args)
{
    QByteArray bytes(2, Qt::Uninitialized);
    qToLittleEndian<quint16>(type, bytes.data());
    return bytes + args;
}

// A client that is LoggedIn has passed the two earlier stages; clientAt brings it there.
enum class Stage { Connected, Handshaken, LoggedIn };

// What the server must do: close the connection, or answer with a message of a type.
struct Expectation
{
    bool closes;
    // Looked at only when closes is false.
    csp::NetworkMessageType answerType;
    // A part of a log line is enough, as the text is searched for within the lines. A text without
    // characters switches the log check off.
    const char *logText;
};

struct Case
{
    const char *name;
    Stage stage;
    // Gets a client that has already reached the stage of the row, and sends just the bad input.
    std::function<void(ProtocolClient &)> send;
    Expectation expected;
};

class BadInputTest : public ::testing::Test
{
protected:
    // Static because it runs while the server member is being initialized, before the fixture is
    // complete.
    static ServerFixture::Settings settings()
    {
        ServerFixture::Settings s;
        s.maxMessagesPerSecond = FloodLimit;
        return s;
    }

    void SetUp() override { ASSERT_TRUE(server.isRunning()) << server.errorText().toStdString(); }

    // Returns null when the connection or the handshake fails, so callers assert on the result.
    // The logged-in client is carol, which leaves alice free to be the undisturbed bystander.
    std::unique_ptr<ProtocolClient> clientAt(Stage stage)
    {
        if (stage == Stage::LoggedIn)
            return server.loggedInClient(QStringLiteral("carol"));
        auto client = server.connectClient();
        if (client && stage == Stage::Handshaken && !client->handshake())
            return nullptr;
        return client;
    }

    ServerFixture server{settings()};
};

// Walks through the table with a new client per row and one bystander that stays connected
// throughout.
TEST_F(BadInputTest, EachBadInputIsAnsweredOrClosedAndOthersAreUndisturbed)
{
    // A closing row has no answer to wait for, so its type is filled with Unknown and ignored.
    const auto closes = [](const char *log) { return Expectation{true, csp::NetworkMessageType::Unknown, log}; };
    const auto answers = [](csp::NetworkMessageType type, const char *log) { return Expectation{false, type, log}; };

    // Rows that send a bare header make the server decide from the declared length, before any
    // payload exists. The limits are tried one byte beyond: 8 * 1024 * 1024 + 1 = 8388609 in
    // general, and 8193 against the 8192 allowed before the login.
    const Case cases[] = {
        {"bytes without a frame signature", Stage::Connected,
         [](ProtocolClient &c) { c.sendRaw("GET / HTTP/1.1\r\nHost: localhost\r\n\r\n"); },
         closes("no frame signature")},
        {"declared size above 8 MiB", Stage::Handshaken,
         [](ProtocolClient &c) { c.sendRaw(frameHeader(8 * 1024 * 1024 + 1, 0)); },
         closes("frame declares 8388609 bytes")},
        {"negative declared size", Stage::LoggedIn, [](ProtocolClient &c) { c.sendRaw(frameHeader(-5, 0)); },
         closes("frame declares -5 bytes")},
        {"frame above the few KiB allowed before the login", Stage::Handshaken,
         [](ProtocolClient &c) { c.sendRaw(frameHeader(8193, 0)); },
         closes("frame declares 8193 bytes, at most 8192 are allowed before the login")},
        {"frame of the few KiB allowed before the login", Stage::Handshaken,
         [](ProtocolClient &c) {
             // The padding brings the envelope to exactly 8192 bytes. If the ping's arguments take
             // n bytes, the padding has 8185 - n: 2 for the type, n, 5 that the byte array element
             // adds, and the padding add up to 8192.
             ArgList args = csp::TcpPingRequest(nextId(), 3, 0).toArgs();
             // Elements beyond the message's own are not read.
             args.appendByteArray(QByteArray(8192 - 2 - args.data().size() - 5, 'p'));
             const QByteArray envelope = envelopeOfType(csp::NetworkMessageType::TcpPingRequest, args.data());
             // Guards the arithmetic above. If the encoding changed, the row would no longer sit
             // on the limit and would prove less than its name says.
             EXPECT_EQ(envelope.size(), 8192);
             c.sendFrame(envelope);
         },
         answers(csp::NetworkMessageType::TcpPingResponse, "")},
        {"compressed envelope before the login", Stage::Handshaken,
         [](ProtocolClient &c) {
             // The ping inside would be answered if it came uncompressed; compression is what
             // makes it unacceptable at this stage.
             c.sendFrame(testkit::compressedEnvelope(csp::NetworkMessageType::TcpPingRequest,
                                                     csp::TcpPingRequest(nextId(), 4, 0).toArgs().data()));
         },
         closes("compressed message before the login")},
        {"wrong checksum", Stage::Handshaken,
         [](ProtocolClient &c) {
             // Payload and length are right and the checksum is off by one, so no other rule can
             // close the connection.
             const QByteArray payload = csp::TcpPingRequest(nextId(), 1, 0).toByteArray(false);
             c.sendRaw(frameHeader(qint32(payload.size()), DataFrame::checksum(payload) + 1) + payload);
         },
         closes("checksum mismatch")},
        {"payload that is no envelope", Stage::LoggedIn, [](ProtocolClient &c) { c.sendFrame("\x01"); },
         closes("malformed message of 1 bytes")},
        {"envelope of an unknown type", Stage::LoggedIn,
         [](ProtocolClient &c) { c.sendFrame(envelopeOfType(9999, QByteArray())); },
         closes("malformed message")},
        {"login with arguments of the wrong types", Stage::Handshaken,
         [](ProtocolClient &c) {
             // The type is a real one, but an id and a 64-bit number cannot supply the texts and
             // flags a LoginRequest is built from.
             ArgList args;
             args.appendInt32(nextId());
             args.appendInt64(7);
             c.sendFrame(envelopeOfType(csp::NetworkMessageType::LoginRequest, args.data()));
         },
         closes("malformed message")},
        {"compressed envelope that does not inflate", Stage::LoggedIn,
         [](ProtocolClient &c) {
             // Put together by hand instead of with compressedEnvelope, because the bytes behind
             // the inner type must fail to inflate.
             QByteArray bytes = envelopeOfType(0xFFFF, QByteArray());
             bytes += envelopeOfType(csp::NetworkMessageType::TcpPingRequest, QByteArray("\xff\xff\xff\x7f garbage"));
             c.sendFrame(bytes);
         },
         closes("malformed message")},
        {"login before the handshake", Stage::Connected,
         [](ProtocolClient &c) {
             // The name and password do not matter, as the order of messages is judged before
             // them.
             c.send(csp::LoginRequest(nextId(), QStringLiteral("alice"), QStringLiteral("x"), ClientType::LinuxDesktop,
                                      QString(), true));
         },
         closes("LoginRequest before the handshake")},
        {"request before login", Stage::Handshaken,
         [](ProtocolClient &c) { c.send(csp::SendNudgeRequest(nextId(), 1, {2})); },
         answers(csp::NetworkMessageType::SendNudgeResponse, "refused: Login required.")},
        {"broadcast before login", Stage::Handshaken,
         [](ProtocolClient &c) { c.send(csp::TypingStateBroadcast(1, 1, true, -1, 0)); },
         answers(csp::NetworkMessageType::ServerErrorEvent, "refused: Login required.")},
        {"request the server does not handle", Stage::LoggedIn,
         [](ProtocolClient &c) {
             c.send(csp::DeclineInviteRequest(nextId(), 1, 2));
         },
         answers(csp::NetworkMessageType::DeclineInviteResponse, "refused: Not supported by this server.")},
        {"a server's message sent by a client", Stage::LoggedIn,
         [](ProtocolClient &c) {
             // A response sent in the wrong direction has no response of its own, so the refusal
             // comes as a ServerErrorEvent, as it does for the broadcast above.
             c.send(csp::LoginResponse(nextId(), LoginResponseStatus::Success, QByteArray(16, 'x'), 1, false));
         },
         answers(csp::NetworkMessageType::ServerErrorEvent, "refused: Not supported by this server.")},
        {"flood of requests", Stage::LoggedIn,
         [](ProtocolClient &c) {
             // The loop includes FloodLimit, which gives 51 pings, one over the limit whether or
             // not earlier messages count. They go out in a single write, while the server's clock
             // is not advanced.
             QByteArray burst;
             for (int i = 0; i <= FloodLimit; ++i)
                 burst += DataFrame(csp::TcpPingRequest(nextId(), i, 0).toByteArray(false)).toByteArray();
             c.sendRaw(burst);
         },
         closes("more than 50 messages within one second")},
    };

    auto bystander = server.loggedInClient(QStringLiteral("alice"));
    ASSERT_TRUE(bystander);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new second of the clock for every case, so earlier cases count for no flood.
        server.clock().advance(1000);
        // Each row gets its own connection, since many of them end it.
        auto client = clientAt(c.stage);
        ASSERT_TRUE(client);
        // Starts after the login and before the input, so lines from setting up the client cannot
        // satisfy the log check.
        testkit::LogCapture log;
        c.send(*client);
        if (c.expected.closes) {
            EXPECT_TRUE(client->waitForDisconnected());
        } else {
            const auto answer = client->take(c.expected.answerType);
            ASSERT_TRUE(answer);
            // The ping response is the one successful answer in the table. The ServerErrorEvent is
            // no response, so it must not be cast to one.
            if (answer->isResponse() && answer->type() != csp::NetworkMessageType::TcpPingResponse) {
                EXPECT_TRUE(static_cast<const csp::Response &>(*answer).error().hasError());
            }
            // A refused message costs the client that message, not its connection.
            EXPECT_TRUE(client->isConnected());
        }
        // Polled, because the client may see the outcome before the log line is captured.
        if (*c.expected.logText) {
            EXPECT_TRUE(testkit::waitUntil([&] { return log.anyContains(QString::fromUtf8(c.expected.logText)); }))
                << c.expected.logText;
        }

        // The other client still gets answers.
        const int pingId = nextId();
        bystander->send(csp::TcpPingRequest(pingId, 42, 0));
        const auto pong = bystander->waitFor<csp::TcpPingResponse>();
        ASSERT_TRUE(pong);
        // The matching id ties the pong to this row's ping and not to an earlier one.
        EXPECT_EQ(pong->requestId(), pingId);
    }
}

// TCP keeps no message boundaries, so the server has to collect a frame from any pieces, up to the
// largest size it allows.
TEST_F(BadInputTest, FramesUpToTheLimitArriveInPieces)
{
    auto client = clientAt(Stage::LoggedIn);
    ASSERT_TRUE(client);
    // A ping in three pieces, the header cut in the middle.
    const QByteArray frame = DataFrame(csp::TcpPingRequest(nextId(), 77, 0).toByteArray(false)).toByteArray();
    // The pieces end after 5 and after 14 bytes. The waits between them keep the pieces apart and
    // show that an incomplete frame gets no answer.
    client->sendRaw(frame.left(5));
    EXPECT_TRUE(client->receivesNothingWithin(50));
    client->sendRaw(frame.mid(5, 9));
    EXPECT_TRUE(client->receivesNothingWithin(50));
    client->sendRaw(frame.mid(14));
    const auto pong = client->waitFor<csp::TcpPingResponse>();
    ASSERT_TRUE(pong);
    // The timestamp comes back as sent, so the joined payload was intact.
    EXPECT_EQ(pong->clientTimestampUtcInMillis(), 77);

    // A frame of exactly 8 MiB is read whole; its content then decides.
    testkit::LogCapture log;
    // The two type bytes and the rest make exactly 8388608 bytes, which is still allowed. The
    // connection closes all the same, but over the content: the log calls the message malformed
    // instead of complaining about the declared size.
    client->sendFrame(envelopeOfType(csp::NetworkMessageType::TcpPingRequest,
                                     QByteArray(8 * 1024 * 1024 - 2, '\x05')));
    EXPECT_TRUE(client->waitForDisconnected());
    EXPECT_TRUE(log.anyContains(QStringLiteral("malformed message of 8388608 bytes")));
}

// The header promises 1000 bytes and 10 arrive before the client goes.
TEST_F(BadInputTest, ClientThatLeavesInTheMiddleOfAFrame)
{
    auto client = clientAt(Stage::LoggedIn);
    ASSERT_TRUE(client);
    testkit::LogCapture log;
    client->sendRaw(frameHeader(1000, 0) + QByteArray(10, 'x'));
    client->disconnectFromServer();
    // This client is the only one in the test, so a count of zero means the server has let go of
    // the half-read frame's connection.
    EXPECT_TRUE(testkit::waitUntil([&] { return server.connectionCount() == 0; }));
    EXPECT_TRUE(log.anyContains(QStringLiteral("closed by the client")));
}

} // namespace
