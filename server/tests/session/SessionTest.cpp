/*
 * Drives a running test server through client connections and checks the handshake, login, logout,
 * idle handling and the relaying of typing states. The tests share a pattern: connect, send a
 * request, wait for a reply of the expected type, then check its fields, often along with the
 * captured log and the server's connection counts. A login has to come before anything that
 * depends on a user, while handshake and ping are answered without one. Idle time follows the
 * fixture's clock, which a test moves before it calls dropIdleConnections() to have silent
 * connections closed.
 */
#include "ServerErrorEvent.h"
#include "TypingStateBroadcast.h"
#include "UdpCryptKeyChangedEvent.h"
#include "core/Request.h"
#include "diagnostics/ping/TcpPingRequest.h"
#include "handshake_login_logout/HandshakeRequest.h"
#include "handshake_login_logout/HandshakeResponse.h"
#include "handshake_login_logout/LoginRequest.h"
#include "handshake_login_logout/LogoutRequest.h"
#include "handshake_login_logout/LogoutResponse.h"
#include "testkit/EventLoopWait.h"
#include "testkit/LogCapture.h"
#include "testkit/ServerFixture.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

namespace csp = client_server_protocol;
using testkit::ProtocolClient;
using testkit::ServerFixture;

namespace {

// GoogleTest builds a new object of this class for every TEST_F, so each test has its own server.
// A stopped server, a moved clock or an open connection of one test does not reach the next.
class SessionTest : public ::testing::Test
{
protected:
    // A fatal failure here keeps the test body from running, so the tests need not check again
    // that the server is up. The error text is added to the failure message.
    void SetUp() override { ASSERT_TRUE(server.isRunning()) << server.errorText().toStdString(); }

    ServerFixture server;
};

// Takes ids from the same source as the protocol's own requests. A test keeps the id it sent and
// compares it with the id in the reply, which shows that the reply belongs to that request.
int nextId()
{
    return csp::Request::nextRequestId();
}

TEST_F(SessionTest, HandshakeAnswersWithVersionServerIdAndTypes)
{
    auto client = server.connectClient();
    ASSERT_TRUE(client);
    const int requestId = nextId();
    // Offers version 21, which is both the minimum and the maximum the reply names, so this is the
    // one version that is accepted.
    client->send(csp::HandshakeRequest(requestId, 21, HostPort(server.host(), server.port()),
                                       csp::NetworkMessageType::all()));
    const auto response = client->waitFor<csp::HandshakeResponse>();
    ASSERT_TRUE(response);
    EXPECT_EQ(response->requestId(), requestId);
    EXPECT_FALSE(response->error().hasError());
    EXPECT_EQ(response->minProtocolVersionSupportedByServer(), 21);
    EXPECT_EQ(response->maxProtocolVersionSupportedByServer(), 21);
    // The default settings configure no redirect, so the reply carries a null address.
    // SessionRedirectTest checks the other case.
    EXPECT_TRUE(response->redirectHostPort().isNull());
    EXPECT_FALSE(response->serverId().isEmpty());
    const auto &types = response->networkMessageTypesSupportedByServer();
    // These types must be among those announced, but the reply may list more without failing the
    // test. The types are looked up as short numbers and turned back into a NetworkMessageType to
    // print a name on failure.
    for (const auto type : {csp::NetworkMessageType::HandshakeRequest, csp::NetworkMessageType::LoginRequest,
                            csp::NetworkMessageType::LoginResponse, csp::NetworkMessageType::TcpPingResponse,
                            csp::NetworkMessageType::UdpCryptKeyChangedEvent, csp::NetworkMessageType::UdpPingRequest,
                            csp::NetworkMessageType::UdpPingResponse})
        EXPECT_TRUE(types.contains(short(type))) << csp::NetworkMessageType(type).name().toStdString();
}

TEST_F(SessionTest, HandshakeSentWhileTlsIsStillUnderWayIsAnswered)
{
    ProtocolClient client({server.caCertificate()});
    // No wait stands between startConnecting() and send(), so the request is issued before the
    // test has seen the connection come up. It has to be held back until TLS is ready and then
    // delivered, otherwise the wait for the response runs out.
    client.startConnecting(server.host(), server.port());
    const int requestId = nextId();
    client.send(csp::HandshakeRequest(requestId, 21, HostPort(server.host(), server.port()),
                                      csp::NetworkMessageType::all()));
    const auto response = client.waitFor<csp::HandshakeResponse>();
    ASSERT_TRUE(response);
    EXPECT_EQ(response->requestId(), requestId);
}

TEST_F(SessionTest, HandshakeWithAnotherProtocolVersionIsRefused)
{
    auto client = server.connectClient();
    ASSERT_TRUE(client);
    // Version 20 is one below the supported 21. The server does not just stay silent: it sends a
    // normal response with the error set, and the text names the version it turned down.
    client->send(csp::HandshakeRequest(nextId(), 20, HostPort(), {}));
    const auto response = client->waitFor<csp::HandshakeResponse>();
    ASSERT_TRUE(response);
    EXPECT_TRUE(response->error().hasError());
    EXPECT_TRUE(response->error().errorText().contains(QStringLiteral("20")));
}

TEST_F(SessionTest, LoginOverTlsGivesSessionUserIdAndUdpKey)
{
    auto client = server.connectClient();
    ASSERT_TRUE(client);
    const auto response = client->login(QStringLiteral("alice"), server.password());
    ASSERT_TRUE(response);
    EXPECT_EQ(response->status().value(), LoginResponseStatus::Success);
    EXPECT_GT(response->userId(), 0);
    // The session id and the UDP key are 32 bytes each. UDP datagrams need both: the id tells the
    // server which session a datagram belongs to, and the key seals it.
    EXPECT_EQ(response->userSessionId().size(), 32);
    EXPECT_FALSE(response->isCloudModeEnabled());
    EXPECT_EQ(client->udpCryptKey().size(), 32);
    EXPECT_EQ(server.loggedInConnectionCount(), 1);

    // Each login gets a session and a key of its own.
    auto second = server.loggedInClient(QStringLiteral("alice"));
    ASSERT_TRUE(second);
    EXPECT_NE(second->userSessionId(), client->userSessionId());
    EXPECT_NE(second->udpCryptKey(), client->udpCryptKey());
    // Both connections belong to the same account, so the user id is shared although session id
    // and key differ.
    EXPECT_EQ(second->userId(), client->userId());
}

TEST_F(SessionTest, UserNamesAreMatchedWithoutCase)
{
    auto client = server.connectClient();
    ASSERT_TRUE(client);
    // The other tests log in to this account as "bob", so the capital letter must lead to the same
    // user.
    const auto response = client->login(QStringLiteral("Bob"), server.password());
    ASSERT_TRUE(response);
    EXPECT_EQ(response->status().value(), LoginResponseStatus::Success);
}

TEST_F(SessionTest, RefusedLoginsAreAnsweredAndLogged)
{
    // One refused attempt: what is sent, the status expected in the reply, and the reason expected
    // in the log after "refused: ".
    struct Case
    {
        const char *userName;
        QString password;
        LoginResponseStatus::Value status;
        const char *logText;
    };
    // The names with a quote or a line break count as ordinary unknown names. They get the same
    // NoSuchUserError as "nobody", and neither a database error nor a broken log line may come of
    // them.
    const Case cases[] = {
        {"alice", QStringLiteral("not the password"), LoginResponseStatus::InvalidPasswordError, "Invalid password"},
        {"alice", QString(), LoginResponseStatus::InvalidPasswordError, "Invalid password"},
        {"nobody", server.password(), LoginResponseStatus::NoSuchUserError, "No such user"},
        {"alice'; DROP TABLE user; --", server.password(), LoginResponseStatus::NoSuchUserError, "No such user"},
        {"eve\nUser \"alice\" logged in on connection #1", server.password(), LoginResponseStatus::NoSuchUserError,
         "No such user"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.userName);
        // Created anew in each round and before the connection is made, so a matching log line
        // cannot stem from an earlier case.
        testkit::LogCapture log;
        auto client = server.connectClient();
        ASSERT_TRUE(client);
        const auto response = client->login(QString::fromUtf8(c.userName), c.password);
        ASSERT_TRUE(response);
        EXPECT_EQ(response->status().value(), c.status);
        // A refusal must hand out nothing that belongs to a session, so the session id and the UDP
        // key both stay empty.
        EXPECT_TRUE(response->userSessionId().isEmpty());
        EXPECT_TRUE(client->udpCryptKey().isEmpty());
        EXPECT_TRUE(log.anyContains(QStringLiteral("refused: ") + QString::fromUtf8(c.logText)));
        // A name cannot start a log line of its own.
        for (const QString &line : log.messages())
            EXPECT_FALSE(line.contains(u'\n')) << line.toStdString();
        // Every text contains the empty string, so for an empty password this check would fail no
        // matter what was logged.
        if (!c.password.isEmpty()) {
            EXPECT_FALSE(log.anyContains(c.password));
        }
        // The connection stays usable for another attempt.
        client->send(csp::LoginRequest(nextId(), QStringLiteral("alice"), server.password(),
                                       ClientType::LinuxDesktop, QString(), true));
        // A refused login leaves the connection without a user, so the next request is judged
        // afresh. After a successful login it is different: SecondLoginOnOneConnectionIsRefused
        // shows that a further request is turned down.
        const auto retry = client->waitFor<csp::LoginResponse>();
        ASSERT_TRUE(retry);
        EXPECT_EQ(retry->status().value(), LoginResponseStatus::Success);
    }
    // The table survived the name above.
    EXPECT_TRUE(server.loggedInClient(QStringLiteral("carol")));
}

TEST_F(SessionTest, InactiveAccountIsRefusedAfterARestart)
{
    // Carol can log in at first, so the later refusal comes from the changed flag and not from a
    // missing account or a wrong password.
    ASSERT_TRUE(server.loggedInClient(QStringLiteral("carol")));
    // The stop runs on the server's own thread and comes before the direct write below, so the row
    // is not changed while the server is still working with the file.
    server.onServerThread([](ombrix_server::Server &s) { s.stop(); });
    {
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open((server.dataFolder() + QStringLiteral("/ombrix-server.sqlite")).toUtf8().constData(), &db),
                  SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "UPDATE user SET is_active = 0 WHERE name = 'carol'", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        // Closed before the restart, so that this connection no longer holds the file when the
        // server opens it again.
        sqlite3_close(db);
    }
    ASSERT_TRUE(server.restart());
    auto client = server.connectClient();
    ASSERT_TRUE(client);
    // The password is right, so the account flag must be checked in addition to it. The status is
    // one of its own, different from the one for a wrong password.
    const auto response = client->login(QStringLiteral("carol"), server.password());
    ASSERT_TRUE(response);
    EXPECT_EQ(response->status().value(), LoginResponseStatus::AccountIsNotActiveError);
    // The others still log in with the password of the first start.
    EXPECT_TRUE(server.loggedInClient(QStringLiteral("bob")));
}

TEST_F(SessionTest, SecondLoginOnOneConnectionIsRefused)
{
    auto client = server.loggedInClient(QStringLiteral("alice"));
    ASSERT_TRUE(client);
    const QByteArray sessionId = client->userSessionId();
    // The capture starts after alice's login, so a "refused" in the log can only come from what
    // follows.
    testkit::LogCapture log;
    client->send(csp::LoginRequest(nextId(), QStringLiteral("bob"), server.password(), ClientType::LinuxDesktop,
                                   QString(), true));
    const auto response = client->waitFor<csp::LoginResponse>();
    ASSERT_TRUE(response);
    // Bob's password is right; the request fails only because this connection already has a user.
    EXPECT_EQ(response->status().value(), LoginResponseStatus::UnknownError);
    EXPECT_TRUE(log.anyContains(QStringLiteral("refused")));
    // Still logged in as alice, and nobody else.
    EXPECT_EQ(server.loggedInConnectionCount(), 1);
    // Bob now logs in on a connection of his own and serves as the witness. He shares room 2 with
    // alice, so what he receives shows which user the server has on record for the first
    // connection.
    auto bob = server.loggedInClient(QStringLiteral("bob"));
    ASSERT_TRUE(bob);
    // The message names user 0, so the id that bob sees must have been filled in by the server.
    // Had the refused login changed the user of the connection, it could not be alice's id.
    client->send(csp::TypingStateBroadcast(0, 2, true, -1, 0));
    const auto relayed = bob->waitFor<csp::TypingStateBroadcast>();
    ASSERT_TRUE(relayed);
    EXPECT_NE(relayed->userId(), bob->userId());
    EXPECT_EQ(relayed->userId(), client->userId());
}

TEST_F(SessionTest, PingEchoesTheClientTimestamp)
{
    auto client = server.connectClient();
    ASSERT_TRUE(client);
    // A handshake is enough for a ping to be answered; no login takes place here.
    ASSERT_TRUE(client->handshake());
    const int requestId = nextId();
    // The timestamp is larger than an unsigned 32-bit number can hold (4,294,967,295), so a value
    // cut short on its way there or back would not match.
    client->send(csp::TcpPingRequest(requestId, 1234567890123, 0));
    const auto response = client->waitFor<csp::TcpPingResponse>();
    ASSERT_TRUE(response);
    EXPECT_EQ(response->requestId(), requestId);
    EXPECT_EQ(response->clientTimestampUtcInMillis(), 1234567890123);
    // Exact equality needs a clock that stands still between the reply and this read. The
    // fixture's clock does, as the tests move it themselves with advance() and jump().
    EXPECT_EQ(response->serverTimestampUtcInMillis(), server.clock().nowUtcInMillis());
}

TEST_F(SessionTest, LogoutAnswersAndClosesTheConnection)
{
    auto client = server.loggedInClient(QStringLiteral("alice"));
    ASSERT_TRUE(client);
    testkit::LogCapture log;
    const int requestId = nextId();
    client->send(csp::LogoutRequest(requestId));
    const auto response = client->waitFor<csp::LogoutResponse>();
    ASSERT_TRUE(response);
    EXPECT_EQ(response->requestId(), requestId);
    EXPECT_FALSE(response->error().hasError());
    // The response was read before this wait, which fixes the order: the answer must reach the
    // client before the connection is closed.
    EXPECT_TRUE(client->waitForDisconnected());
    // The client may see the close before the server has removed the connection from its count, so
    // the count is polled instead of read once.
    EXPECT_TRUE(testkit::waitUntil([&] { return server.connectionCount() == 0; }));
    EXPECT_TRUE(log.anyContains(QStringLiteral("closed: logged out")));
}

TEST_F(SessionTest, SilentConnectionIsDroppedAfterThirtySeconds)
{
    auto idle = server.loggedInClient(QStringLiteral("alice"));
    auto active = server.loggedInClient(QStringLiteral("bob"));
    ASSERT_TRUE(idle && active);

    // At 20 s bob sends a ping, which sets his last activity to that moment, while alice's stays
    // at her login.
    server.clock().advance(20000);
    active->send(csp::TcpPingRequest(nextId(), 1, 0));
    // The reply proves that the server has handled the ping. Without this wait the clock could
    // move on first, and bob's activity would be recorded too late.
    ASSERT_TRUE(active->waitFor<csp::TcpPingResponse>());

    // Alice has now been silent for 29,999 ms, one short of the limit, and bob for 9,999 ms.
    // Neither may be dropped yet.
    server.clock().advance(9999);
    server.dropIdleConnections();
    // Gives a wrong drop 100 ms of real time to reach the client before isConnected() is read.
    EXPECT_TRUE(idle->receivesNothingWithin(100));
    EXPECT_TRUE(idle->isConnected());

    testkit::LogCapture log;
    // One more millisecond makes exactly 30,000 ms for alice. That already counts as idle, so the
    // limit is inclusive.
    server.clock().advance(1);
    server.dropIdleConnections();
    EXPECT_TRUE(idle->waitForDisconnected());
    EXPECT_TRUE(log.anyContains(QStringLiteral("no message for 30 s")));
    // The one that spoke 10 s ago stays.
    EXPECT_TRUE(active->isConnected());
    EXPECT_EQ(server.loggedInConnectionCount(), 1);
}

TEST_F(SessionTest, AWallClockSetForwardOrBackDropsNoConnectionAsIdle)
{
    auto client = server.loggedInClient(QStringLiteral("alice"));
    ASSERT_TRUE(client);
    // A qint64 is needed because 200 days are 17,280,000,000 ms, more than an int holds. The LL in
    // the list below gives all three steps the same type, without which the list's type could not
    // be deduced.
    constexpr qint64 Day = 24 * 3600 * 1000LL;
    for (const qint64 step : {200 * Day, -400 * Day, 30000LL}) {
        // Unlike advance(), jump() changes the time of day without letting time pass. The clock
        // goes 200 days ahead, then to 200 days before the start, then 30 s forward, which is just
        // the idle limit. Silence must be measured by elapsed time, or one of these steps would
        // close the connection.
        server.clock().jump(step);
        server.dropIdleConnections();
        EXPECT_TRUE(client->receivesNothingWithin(100)) << step;
        EXPECT_TRUE(client->isConnected()) << step;
    }
    // Thirty seconds that pass do.
    server.clock().advance(30000);
    server.dropIdleConnections();
    EXPECT_TRUE(client->waitForDisconnected());
}

TEST_F(SessionTest, ConnectionThatNeverSpeaksIsDroppedToo)
{
    auto client = server.connectClient();
    ASSERT_TRUE(client);
    // The server has to know the connection before the clock moves; otherwise its silence would be
    // counted from after the 30 s. No handshake or login is sent, so the limit must already run
    // from the moment of connecting.
    ASSERT_TRUE(testkit::waitUntil([&] { return server.connectionCount() == 1; }));
    server.clock().advance(30000);
    server.dropIdleConnections();
    EXPECT_TRUE(client->waitForDisconnected());
}

TEST_F(SessionTest, TypingStateReachesTheOtherMembersWithTheSessionsUser)
{
    auto alice = server.loggedInClient(QStringLiteral("alice"));
    auto bob = server.loggedInClient(QStringLiteral("bob"));
    auto carol = server.loggedInClient(QStringLiteral("carol"));
    ASSERT_TRUE(alice && bob && carol);
    bob->takeNext(0);

    // Room 2 ("Design") holds alice and bob; alice claims to be carol.
    alice->send(csp::TypingStateBroadcast(carol->userId(), 2, true, -1, 0));
    const auto relayed = bob->waitFor<csp::TypingStateBroadcast>();
    ASSERT_TRUE(relayed);
    // The user comes from the session of the sending connection and not from the message, so bob
    // sees alice typing although carol's id was sent.
    EXPECT_EQ(relayed->userId(), alice->userId());
    EXPECT_EQ(relayed->roomId(), 2);
    EXPECT_TRUE(relayed->isTyping());
    EXPECT_EQ(relayed->editingTextMessageId(), -1);
    EXPECT_EQ(relayed->parentTextMessageId(), 0);
    // Not to a non-member, not back to the sender.
    EXPECT_FALSE(carol->waitFor<csp::TypingStateBroadcast>(200));
    // The 200 ms spent waiting on carol's side cover this check too, so alice's messages are
    // looked at without a further wait.
    EXPECT_FALSE(alice->waitFor<csp::TypingStateBroadcast>(0));
}

TEST_F(SessionTest, TypingStateInARoomOfOthersIsRefused)
{
    auto alice = server.loggedInClient(QStringLiteral("alice"));
    auto carol = server.loggedInClient(QStringLiteral("carol"));
    auto admin = server.loggedInClient(QStringLiteral("admin"));
    ASSERT_TRUE(alice && carol && admin);
    testkit::LogCapture log;
    // Room 3 ("Operations") holds admin and carol only.
    alice->send(csp::TypingStateBroadcast(alice->userId(), 3, true, -1, 0));
    const auto error = alice->waitFor<csp::ServerErrorEvent>();
    ASSERT_TRUE(error);
    // The sender gets only this general text; the log holds the precise reason.
    EXPECT_EQ(error->explanation(), QStringLiteral("Permission denied."));
    // Carol and admin are members of room 3 and would be the ones to receive the message if it
    // were relayed in spite of the refusal.
    EXPECT_FALSE(carol->waitFor<csp::TypingStateBroadcast>(200));
    EXPECT_FALSE(admin->waitFor<csp::TypingStateBroadcast>(0));
    EXPECT_TRUE(log.anyContains(QStringLiteral("not a member")));
}

// A plain TEST with a fixture of its own: the redirect must be in the settings before the server
// is constructed, and the member of SessionTest is built with default settings.
TEST(SessionRedirectTest, HandshakeCarriesTheConfiguredRedirect)
{
    ServerFixture::Settings settings;
    settings.redirectHostPort = HostPort(QStringLiteral("chat.example.org"), 7443);
    ServerFixture server(settings);
    ASSERT_TRUE(server.isRunning());
    auto client = server.connectClient();
    ASSERT_TRUE(client);
    client->send(csp::HandshakeRequest(nextId(), 21, HostPort(server.host(), server.port()), {}));
    const auto response = client->waitFor<csp::HandshakeResponse>();
    ASSERT_TRUE(response);
    EXPECT_EQ(response->redirectHostPort(), HostPort(QStringLiteral("chat.example.org"), 7443));
}

} // namespace
