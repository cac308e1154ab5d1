/*
 * Drives a NetworkImpl through whole connections, from login to logout, against a scripted TLS
 * server. The fixture builds server, settings and network anew for each test; a test then changes
 * the peer's script, acts on the network and waits in the event loop for a state or a recorded
 * event. Time-outs and back-offs are passed by advancing fake clocks, while socket traffic needs
 * real time. A test therefore lets the traffic it depends on arrive before it moves the clock on.
 */
#include "CaCertificateLoader.h"
#include "RequestWatcher.h"
#include "udp/UdpActiveObject.h"
#include "impl/NetworkImpl.h"
#include "impl/NetworkReachabilityWatcher.h"
#include "impl/NetworkStateMachine.h"
#include "impl/PendingRequestWatcherQueue.h"
#include "impl/TcpConnection.h"
#include "impl/TcpConnectionThread.h"

#include "diagnostics/ping/TcpPingRequest.h"
#include "DataSyncRequiredEvent.h"
#include "handshake_login_logout/HandshakeRequest.h"
#include "handshake_login_logout/HandshakeResponse.h"
#include "handshake_login_logout/InitConnectionResponse.h"
#include "handshake_login_logout/InitConnectionRequest.h"
#include "handshake_login_logout/LoginRequest.h"
#include "handshake_login_logout/LoginResponse.h"
#include "diagnostics/SetUserSessionDiagnosticSettingsRequest.h"
#include "room/ClearChatHistoryRequest.h"
#include "serialization/DataFrame.h"
#include "server_property/user_self_registration_options/UserSelfRegistrationOptionsResponse.h"
#include "server_property/web_client_options/WebClientOptionsRequest.h"

#include "testkit/FakeClocks.h"
#include "../fixtures/QStringPrinter.h"
#include "../fixtures/RecordingUdpChannel.h"
#include "../fixtures/TestNetworkNeeds.h"
#include "../fixtures/TrustedTestCa.h"

#include "testkit/EventLoopWait.h"
#include "testkit/LogCapture.h"
#include "testkit/Socks5Proxy.h"
#include "testkit/TlsPeer.h"

#include <QPointer>
#include <QTcpServer>

#include <gtest/gtest.h>

using namespace client_server_protocol;
using network_impl::NetworkImpl;
using network_test::RecordingUdpChannel;
using testkit::TestCertificates;
using testkit::TlsPeer;
using testkit::TlsPeerConnection;

namespace {

// Makes a response with the id of the request but a type that none of the requests sent here
// expects, so the network can pair it by id and then has to notice the wrong type.
UserSelfRegistrationOptionsResponse otherResponse(int requestId)
{
    return UserSelfRegistrationOptionsResponse(requestId, ResponseError(), UserSelfRegistrationOptions());
}

// The peer answers chat-history requests; those of the room 999 and every diagnostic
// settings request get a response of an unrelated type.
void answerRequests(TlsPeer &peer)
{
    peer.setMessageHandler([](TlsPeerConnection *connection, const NetworkMessage &message) {
        if (message.type() == NetworkMessageType::SetUserSessionDiagnosticSettingsRequest)
            connection->sendMessage(otherResponse(static_cast<const Request &>(message).requestId()));
        // A diagnostic settings request leaves here too, already answered above. Other types get
        // no answer from this handler, which is how a test makes a request that stays silent.
        if (message.type() != NetworkMessageType::ClearChatHistoryRequest)
            return;
        const auto &request = static_cast<const ClearChatHistoryRequest &>(message);
        if (request.roomId() == 999)
            connection->sendMessage(otherResponse(request.requestId()));
        else
            connection->sendMessage(ClearChatHistoryResponse(request.requestId(), ResponseError()));
    });
}

} // namespace

// Holds a peer, a network whose UDP channel only records its calls, and two logs: m_states for the
// states and m_events for login changes and messages. Login changes and messages share one list so
// that a test can check their order against each other.
class NetworkFlowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        network_test::trustTestCa();
        // An ASSERT inside a called function returns from that function only, so its failure has
        // to be asked for here before going on.
        if (HasFatalFailure())
            return;
        m_peer = std::make_unique<TlsPeer>(TestCertificates::instance().localhost());
        ASSERT_TRUE(m_peer->listen());
        answerRequests(*m_peer);
        // Configured by name and not by address: the certificate is checked against the host name,
        // and ReachabilityLostAndRegained relies on a named server.
        m_needs.setServer(m_peer->hostPort(QStringLiteral("localhost")));
        createNetwork();
    }

    void TearDown() override
    {
        // The network uses m_needs and talks to the peer, so it goes before the members do. When
        // SetUp stopped early the pointer is null and the deletion does nothing.
        delete m_network.data();
        // Threads given up end and delete themselves.
        testkit::processEventsFor(20);
    }

    void createNetwork()
    {
        m_udp = new RecordingUdpChannel();
        m_network = new NetworkImpl(&m_needs, nullptr, m_udp);
        // Connected without a context object, so these lambdas live as long as the network;
        // TearDown deletes it while the lists they write to still exist.
        QObject::connect(m_network, &Network::networkStateChanged, [this] {
            m_states.append(m_network->networkState().name());
        });
        QObject::connect(m_network, &Network::loginStatusChanged, [this](bool isLoggedIn) {
            m_events.append(isLoggedIn ? QStringLiteral("loggedIn") : QStringLiteral("loggedOut"));
        });
        QObject::connect(m_network, &Network::networkMessage, [this](const NetworkMessage &message) {
            m_events.append(QStringLiteral("message ") + message.type().name());
        });
    }

    NetworkImpl &network() { return *m_network; }

    // Looks at the present state and not at changes: a state that still holds from before counts
    // as reached. Tests that expect a state to be left and entered again therefore also check
    // something that grows, such as the peer's accepted count.
    bool waitForState(NetworkState::Value state, int timeoutMs = 10000)
    {
        return testkit::waitUntil([&] { return m_network->networkState() == state; }, timeoutMs);
    }

    // A time-out here ends this helper with a fatal failure recorded, but the calling test goes on
    // to its next line.
    void loginAndWait()
    {
        network().login();
        ASSERT_TRUE(waitForState(NetworkState::LoggedIn));
    }

    // Rounds the time left in the present state to the nearest second, so that a few milliseconds
    // already gone do not matter: 996 ms gives (996 + 500) / 1000 = 1. A negative value becomes -1
    // before the rounding could turn it into 0.
    qint64 stateTimeoutSeconds() const
    {
        const qint64 ms = m_network->stateMachine()->remainingTimeoutMs();
        return ms < 0 ? -1 : (ms + 500) / 1000;
    }

    // Lets the system pick a free port and closes the listener on return, so that connecting to
    // the port is refused. Nothing reserves the port afterwards; ask for it right before use.
    static quint16 closedPort()
    {
        QTcpServer server;
        server.listen(QHostAddress::LocalHost, 0);
        return server.serverPort();
    }

    // Declared first, so that it is built before the members that follow and destroyed after them.
    testkit::FakeClocks m_clocks;
    network_test::TestNetworkNeeds m_needs;
    std::unique_ptr<TlsPeer> m_peer;
    // Does not own the network; TearDown deletes it, and the pointer then reads as null.
    QPointer<NetworkImpl> m_network;
    RecordingUdpChannel *m_udp = nullptr;
    QStringList m_states;
    QStringList m_events;
    // The context given to user requests. As a member it outlives the network, so a watcher does
    // not lose it in the middle of a test.
    QObject m_context;
};

// Follows one login from Offline to LoggedIn and compares both ends: what the network reports
// about itself against what the peer received, and at last what the UDP channel was told.
TEST_F(NetworkFlowTest, LoginSequence)
{
    // The peer hands this key out during the login; its 32 bytes show up again as "key 32" among
    // the channel's calls.
    m_peer->script().udpCryptKey = QByteArray(32, 'k');
    EXPECT_EQ(network().networkState(), NetworkState::Offline);
    EXPECT_TRUE(network().serverInfo().isNull());
    EXPECT_EQ(network().myUserId(), -1);
    long long sent = 0;
    long long received = 0;
    QObject::connect(m_network, &Network::tcpBytesSent, [&](long long n) { sent += n; });
    QObject::connect(m_network, &Network::tcpBytesReceived, [&](long long n) { received += n; });
    loginAndWait();

    EXPECT_EQ(m_states, (QStringList{"Connecting", "Authenticating", "LoggedIn"}));
    // Three frames out, each 16 bytes of header more than its envelope.
    qsizetype envelopes = 0;
    // Rebuilds the expected count from the messages as the peer parsed them, independently of the
    // counter under test: the sum of envelope size + 16 over the three messages.
    for (const auto &message : m_peer->lastConnection()->messages())
        envelopes += message->toByteArray(false).size() + 16;
    EXPECT_EQ(sent, envelopes);
    // Only tested for being positive, since the sizes of the server's frames are not rebuilt here.
    EXPECT_GT(received, 0);
    EXPECT_EQ(m_peer->receivedTypes(), (QList<short>{NetworkMessageType::HandshakeRequest,
                                                     NetworkMessageType::InitConnectionRequest,
                                                     NetworkMessageType::LoginRequest}));
    TlsPeerConnection *connection = m_peer->lastConnection();
    const auto *handshake = connection->lastMessage<HandshakeRequest>();
    ASSERT_NE(handshake, nullptr);
    EXPECT_EQ(handshake->clientProtocolVersion(), 21);
    EXPECT_EQ(handshake->ombrixServerHostPort(), m_needs.userLoginSettings().serverHostPort());
    EXPECT_EQ(handshake->networkMessageTypesSupportedByClient(), NetworkMessageType::all());
    EXPECT_TRUE(connection->lastMessage<InitConnectionRequest>()->userSessionId().isEmpty());
    const auto *login = connection->lastMessage<LoginRequest>();
    EXPECT_EQ(login->userName(), QStringLiteral("alice"));
    EXPECT_EQ(login->password(), QStringLiteral("secret-pass"));
    EXPECT_EQ(login->clientType(), ClientType::currentType());
    EXPECT_EQ(login->clientDeviceToken(), QStringLiteral("token-for-test-server-id"));
    EXPECT_TRUE(login->isClientSignedByProductionCertificate());

    EXPECT_TRUE(network().isLoggedIn());
    EXPECT_FALSE(network().serverInfo().isNull());
    EXPECT_EQ(network().serverInfo().serverId(), QByteArray("test-server-id"));
    EXPECT_EQ(network().myUserId(), 7);
    EXPECT_EQ(network().userSessionId(), QByteArray("session-id-1"));
    EXPECT_EQ(network().serverHostPort(), m_peer->hostPort(QStringLiteral("localhost")));
    // Cuts off the messages that came before the login. What remains shows that the status change
    // is announced before the login response reaches the listeners.
    EXPECT_EQ(m_events.mid(m_events.indexOf("loggedIn")),
              (QStringList{"loggedIn", "message LoginResponse"}));
    // The key that came before the login response reached the UDP channel, then the
    // channel opened with the session.
    EXPECT_EQ(m_udp->key, QByteArray(32, 'k'));
    // Compares the last three calls only, so earlier calls on the channel do not matter. Their
    // order does: the key is set before the channel opens, and the session id follows the connect.
    EXPECT_EQ(m_udp->calls.mid(m_udp->calls.size() - 3),
              (QStringList{"key 32", "connect " + network().serverHostPort().toHostPortString(),
                           "session session-id-1"}));
    EXPECT_FALSE(network().showLoginDialogIfNeeded());
}

// Two requests wait for the same login, and the server's list of types decides their fate: the
// announced one is sent, the other is cancelled without ever leaving the client.
TEST_F(NetworkFlowTest, QueuedRequestsGoOutBetweenTheStatusChangeAndTheListeners)
{
    // The server announces the chat-history request only; neither is in the baseline set.
    m_peer->script().useAllTypes = false;
    m_peer->script().serverTypes = FlatSet<short>{short(NetworkMessageType::ClearChatHistoryRequest)};
    ASSERT_FALSE(ServerInfo().isNetworkMessageTypeSupportedByServer(NetworkMessageType::WebClientOptionsRequest));
    ASSERT_FALSE(ServerInfo().isNetworkMessageTypeSupportedByServer(NetworkMessageType::ClearChatHistoryRequest));

    // Made while Offline: each starts a login at once and waits for it.
    QPointer<RequestWatcher> supported =
        network().sendUserTriggeredRequest(ClearChatHistoryRequest(Request::nextRequestId(), 5, 100), &m_context);
    QPointer<RequestWatcher> unsupported =
        network().sendUserTriggeredRequest(WebClientOptionsRequest(Request::nextRequestId()), &m_context);
    EXPECT_EQ(supported->requestSendStatus(), RequestSendStatus::WaitingForLoggedIn);
    EXPECT_EQ(unsupported->requestSendStatus(), RequestSendStatus::WaitingForLoggedIn);
    EXPECT_EQ(network().networkState(), NetworkState::Connecting);

    // Reads both statuses at the moment the login response is delivered. If the queue were settled
    // only after the listeners, both would still be WaitingForLoggedIn here.
    QStringList statusesSeenByListeners;
    QObject::connect(m_network, &Network::networkMessage, [&](const NetworkMessage &message) {
        if (message.type() == NetworkMessageType::LoginResponse)
            statusesSeenByListeners << supported->requestSendStatus().name() << unsupported->requestSendStatus().name();
    });
    int responses = 0;
    QObject::connect(supported, &RequestWatcher::response, [&](const Response &) { ++responses; });
    ASSERT_TRUE(waitForState(NetworkState::LoggedIn));
    EXPECT_EQ(statusesSeenByListeners, (QStringList{"WaitingForResponse", "CancelledDueToUnsupportedByServer"}));
    ASSERT_TRUE(testkit::waitUntil([&] { return responses == 1; }));
    // The peer's list ends with the queued request, so it went out after the messages of the login
    // and not among them.
    EXPECT_EQ(m_peer->receivedTypes().last(), short(NetworkMessageType::ClearChatHistoryRequest));
    EXPECT_FALSE(m_peer->receivedTypes().contains(short(NetworkMessageType::WebClientOptionsRequest)));
}

// Takes requests through their statuses: cancelled offline, sent, repeated, sent again on purpose,
// and timed out. The steps build on each other, because a user request is compared with the one
// before it; moving or inserting one changes what counts as a repeat.
TEST_F(NetworkFlowTest, SendStatuses)
{
    int created = 0;
    QObject::connect(m_network, &Network::requestWatcherCreated, [&](RequestWatcher *) { ++created; });

    // Not logged in, program's own request: cancelled; the listeners hear of it later.
    QPointer<RequestWatcher> offline =
        network().sendSystemTriggeredRequest(ClearChatHistoryRequest(Request::nextRequestId(), 1, 100));
    EXPECT_EQ(offline->requestSendStatus(), RequestSendStatus::CancelledDueToOffline);
    // The watcher already has its final status, yet the signal has not been emitted; it comes with
    // the next turns of the event loop.
    EXPECT_EQ(created, 0);
    testkit::processEventsFor(20);
    EXPECT_EQ(created, 1);
    EXPECT_EQ(network().networkState(), NetworkState::Offline);

    loginAndWait();
    int responses = 0;
    QPointer<RequestWatcher> sent =
        network().sendUserTriggeredRequest(ClearChatHistoryRequest(Request::nextRequestId(), 2, 100), &m_context);
    QObject::connect(sent, &RequestWatcher::response, [&](const Response &) { ++responses; });
    EXPECT_EQ(sent->requestSendStatus(), RequestSendStatus::WaitingForResponse);
    EXPECT_EQ(sent->context(), &m_context);
    // The same room and values under a new request id: the repeat is recognised by its content,
    // not by its id.
    QPointer<RequestWatcher> duplicate =
        network().sendUserTriggeredRequest(ClearChatHistoryRequest(Request::nextRequestId(), 2, 100), &m_context);
    EXPECT_EQ(duplicate->requestSendStatus(), RequestSendStatus::CancelledDueToDuplication);
    // The program's own requests are never taken for repeats.
    QPointer<RequestWatcher> system1 =
        network().sendSystemTriggeredRequest(ClearChatHistoryRequest(Request::nextRequestId(), 3, 100));
    QPointer<RequestWatcher> system2 =
        network().sendSystemTriggeredRequest(ClearChatHistoryRequest(Request::nextRequestId(), 3, 100));
    EXPECT_EQ(system2->requestSendStatus(), RequestSendStatus::WaitingForResponse);
    // A different user request in between ends the series.
    QPointer<RequestWatcher> different =
        network().sendUserTriggeredRequest(ClearChatHistoryRequest(Request::nextRequestId(), 4, 100), &m_context);
    EXPECT_EQ(different->requestSendStatus(), RequestSendStatus::WaitingForResponse);
    // What the user wrote is sent every time, also twice in a row.
    for (int repeat = 0; repeat < 2; ++repeat) {
        QPointer<RequestWatcher> written = network().sendUserWrittenRequest(
            ClearChatHistoryRequest(Request::nextRequestId(), 5, 100), &m_context);
        EXPECT_EQ(written->requestSendStatus(), RequestSendStatus::WaitingForResponse) << repeat;
        EXPECT_EQ(written->context(), &m_context);
    }

    // The pointer turns null because the watcher deletes itself once its response has been
    // delivered.
    ASSERT_TRUE(testkit::waitUntil([&] { return responses == 1 && !sent; }));
    // Six in all: room 2 once, room 3 twice, room 4 once and room 5 twice. The offline request for
    // room 1 and the repeat for room 2 never reach the peer.
    ASSERT_TRUE(testkit::waitUntil(
        [&] { return m_peer->receivedTypes().count(short(NetworkMessageType::ClearChatHistoryRequest)) == 6; }));

    // A watcher whose response never comes ends 30 s after it was made, silently.
    m_peer->setMessageHandler({});
    QPointer<RequestWatcher> silent =
        network().sendUserTriggeredRequest(ClearChatHistoryRequest(Request::nextRequestId(), 6, 100), &m_context);
    int silentResponses = 0;
    QObject::connect(silent, &RequestWatcher::response, [&](const Response &) { ++silentResponses; });
    const auto pings = [&] { return m_network->tcpConnectionThread()->pingStats().roundTripTimesInMillis().size(); };
    const auto pingsBefore = pings();
    // Goes past the connection's ping at 15 s but stops 1 s short of the request's limit.
    m_clocks.advance(29000);
    // The ping sent meanwhile is answered before the clock moves on: its answer keeps the
    // connection, which would otherwise end 30 s after the last message from the server.
    ASSERT_TRUE(testkit::waitUntil([&] { return pings() > pingsBefore; }));
    ASSERT_TRUE(silent);
    EXPECT_EQ(silent->requestSendStatus(), RequestSendStatus::WaitingForResponse);
    m_clocks.advance(1000);
    // The time-out fires while the clock advances, and the watcher deletes itself afterwards; its
    // status can be read only while it still exists.
    if (silent) {
        EXPECT_EQ(silent->requestSendStatus(), RequestSendStatus::ResponseTimeout);
    }
    ASSERT_TRUE(testkit::waitUntil([&] { return !silent; }));
    EXPECT_EQ(silentResponses, 0);
    // A request without an answer ends alone and does not take the connection with it.
    EXPECT_TRUE(network().isLoggedIn());
}

// The server's types are known from the login, so the request is refused inside the call and never
// enters the queue.
TEST_F(NetworkFlowTest, UnsupportedTypeWhileLoggedIn)
{
    m_peer->script().useAllTypes = false;
    loginAndWait();
    QPointer<RequestWatcher> watcher =
        network().sendUserTriggeredRequest(WebClientOptionsRequest(Request::nextRequestId()), &m_context);
    EXPECT_EQ(watcher->requestSendStatus(), RequestSendStatus::CancelledDueToUnsupportedByServer);
    // Gives a request sent by mistake 50 ms to arrive; checked at once, the peer's list could not
    // contain it yet anyway.
    testkit::processEventsFor(50);
    EXPECT_FALSE(m_peer->receivedTypes().contains(short(NetworkMessageType::WebClientOptionsRequest)));
}

// Both requests are answered with an unrelated type. The first has an error response of its own
// type, which its listener receives instead; the second has none, and its watcher ends without a
// response.
TEST_F(NetworkFlowTest, ResponseOfAnotherTypeFailsTheRequest)
{
    loginAndWait();
    struct Case
    {
        const char *what;
        std::unique_ptr<Request> request;
        short expectedType; // 0: no response at all
    };
    Case cases[] = {
        {"with an error response", std::make_unique<SetUserSessionDiagnosticSettingsRequest>(
                                       Request::nextRequestId(), UserSessionDiagnosticSettings(true, false, false)),
         short(NetworkMessageType::SetUserSessionDiagnosticSettingsResponse)},
        {"without one", std::make_unique<ClearChatHistoryRequest>(Request::nextRequestId(), 999, 100), 0},
    };
    for (Case &c : cases) {
        SCOPED_TRACE(c.what);
        // One capture per case, so the log entry of the first cannot satisfy the check of the
        // second.
        testkit::LogCapture log;
        QPointer<RequestWatcher> watcher = network().sendSystemTriggeredRequest(*c.request);
        // These start values are also the expected result of the second case: when no response
        // signal comes, they stay 0 and false.
        short type = 0;
        bool hasError = false;
        QObject::connect(watcher, &RequestWatcher::response, [&](const Response &response) {
            type = short(response.type().value());
            hasError = response.error().hasError();
        });
        ASSERT_TRUE(testkit::waitUntil([&] { return !watcher; }));
        EXPECT_TRUE(log.containsSubstring(QStringLiteral("Unexpected response type")));
        EXPECT_EQ(type, c.expectedType);
        EXPECT_EQ(hasError, c.expectedType != 0);
    }
}

// Counts the two callbacks of RequestWatcher::follow for five outcomes: cancelled offline,
// answered, wrongly answered, timed out, and context destroyed. Either the answer or the end is
// called, and once; with the context gone, neither is.
TEST_F(NetworkFlowTest, AFollowedRequestEndsOnceWithItsAnswerOrWithout)
{
    struct Outcome
    {
        int answers = 0;
        int ends = 0;
    };
    // The callbacks keep the pointer, so an Outcome has to live until its request has ended or the
    // context is gone.
    const auto follow = [](RequestWatcher *watcher, QObject *context, Outcome *outcome) {
        RequestWatcher::follow(
            watcher, context, [outcome](const Response &) { ++outcome->answers; }, [outcome] { ++outcome->ends; });
    };

    // Not logged in: a system request is cancelled and ends on a later turn.
    Outcome offline;
    follow(network().sendSystemTriggeredRequest(WebClientOptionsRequest(Request::nextRequestId())), &m_context,
           &offline);
    EXPECT_EQ(offline.ends, 0);
    ASSERT_TRUE(testkit::waitUntil([&] { return offline.ends == 1; }));

    loginAndWait();
    Outcome answered;
    Outcome refused;
    Outcome silent;
    Outcome orphan;
    testkit::LogCapture log;
    follow(network().sendSystemTriggeredRequest(ClearChatHistoryRequest(Request::nextRequestId(), 42, 100)),
           &m_context, &answered);
    // The peer answers the room 999 with an unrelated type; this request has no error answer.
    follow(network().sendSystemTriggeredRequest(ClearChatHistoryRequest(Request::nextRequestId(), 999, 100)),
           &m_context, &refused);
    // The peer never answers this one.
    follow(network().sendSystemTriggeredRequest(WebClientOptionsRequest(Request::nextRequestId())), &m_context,
           &silent);
    {
        // Destroyed at the end of the block, before the event loop can deliver anything. Room 999
        // is chosen because its wrong answer would otherwise call the end callback, as it does for
        // the refused request.
        QObject context;
        follow(network().sendSystemTriggeredRequest(ClearChatHistoryRequest(Request::nextRequestId(), 999, 100)),
               &context, &orphan);
    }
    // Waits for both before the clock moves, so that neither can end by the time-out instead of by
    // its answer.
    ASSERT_TRUE(testkit::waitUntil([&] { return answered.answers == 1 && refused.ends == 1; }));
    EXPECT_TRUE(log.containsSubstring(
        QStringLiteral("Unexpected response type \"UserSelfRegistrationOptionsResponse\" for \"ClearChatHistoryRequest\"")));
    EXPECT_EQ(silent.ends, 0);
    m_clocks.advance(RequestWatcher::ResponseTimeoutMs);
    ASSERT_TRUE(testkit::waitUntil([&] { return silent.ends == 1; }));
    // Leaves time for a second, unwanted call of either callback; the counts below have to hold
    // after it.
    testkit::processEventsFor(50);

    EXPECT_EQ(answered.ends, 0);
    EXPECT_EQ(refused.answers, 0);
    EXPECT_EQ(refused.ends, 1);
    EXPECT_EQ(silent.answers, 0);
    EXPECT_EQ(silent.ends, 1);
    // One sum covers both: neither callback may run once the context is destroyed.
    EXPECT_EQ(orphan.answers + orphan.ends, 0);
    EXPECT_EQ(offline.ends, 1);
}

// Passes the limit in two steps of 15 s. At the first the client pings and gets no answer; at the
// second it has heard nothing for 30 s, gives the connection up and opens another.
TEST_F(NetworkFlowTest, SilenceOfThirtySecondsReconnectsAtOnce)
{
    m_peer->script().answerPings = false;
    loginAndWait();
    m_clocks.advance(15000);
    ASSERT_TRUE(testkit::waitUntil([&] {
        return m_peer->receivedTypes().contains(short(NetworkMessageType::TcpPingRequest));
    }));
    const auto *ping = m_peer->lastConnection()->lastMessage<TcpPingRequest>();
    // No ping has been answered yet, so there is no earlier round trip to report.
    EXPECT_EQ(ping->previousRoundTripTimeInMillis(), 0);
    // The two can be compared for equality because the fake clock does not move between the
    // sending and this check.
    EXPECT_EQ(ping->clientTimestampUtcInMillis(), testkit::FakeClocks::utcNow());
    EXPECT_TRUE(network().isLoggedIn());
    // Cleared so that the list below holds the reconnection alone, without the first login.
    m_states.clear();
    m_clocks.advance(15000);
    // The loss of a working connection is retried without back-off.
    ASSERT_TRUE(testkit::waitUntil([&] { return m_peer->acceptedCount() == 2; }));
    // The clock has not moved since the loss, so any back-off would keep the login from being
    // reached. The accepted count is awaited first because LoggedIn alone could still be the old
    // connection's.
    ASSERT_TRUE(waitForState(NetworkState::LoggedIn));
    EXPECT_EQ(m_states, (QStringList{"Offline", "Connecting", "Authenticating", "LoggedIn"}));
    EXPECT_EQ(m_events.count("loggedOut"), 1);
}

// A ping response is used up by the connection: it records a round trip and counts as a sign of
// life, but the listeners of networkMessage do not see it.
TEST_F(NetworkFlowTest, PingResponsesStayInsideTheNetwork)
{
    loginAndWait();
    m_clocks.advance(15000);
    // The recorded round trip proves that the response arrived; only then does its absence from
    // m_events mean anything.
    ASSERT_TRUE(testkit::waitUntil([&] { return m_network->tcpConnectionThread()->pingStats().roundTripTimesInMillis().size() == 1; }));
    EXPECT_FALSE(m_events.contains(QStringLiteral("message TcpPingResponse")));
    // The answered ping keeps the connection: 29 s later it still stands.
    m_clocks.advance(14000);
    // Now 44 s after the login but 29 s after the answer that came at 15 s. Had that answer not
    // counted, the limit of 30 s would have passed in this step.
    m_clocks.advance(15000);
    testkit::processEventsFor(50);
    EXPECT_TRUE(network().isLoggedIn());
    // Being logged in would also be true after a quick reconnection; a single accepted connection
    // rules that out.
    EXPECT_EQ(m_peer->acceptedCount(), 1);
}

// The server accepts each connection and closes it, so the attempts fail one after another, and
// the waiting time after each is collected.
TEST_F(NetworkFlowTest, ServerThatAcceptsAndClosesIsRetriedWithBackOff)
{
    m_peer->setOnConnect(TlsPeer::OnConnect::CloseAtOnce);
    network().login();
    QList<qint64> backOff;
    for (int attempt = 1; attempt <= 6; ++attempt) {
        ASSERT_TRUE(waitForState(NetworkState::ServerUnreachable)) << attempt;
        EXPECT_EQ(m_peer->acceptedCount(), attempt);
        // Read as the time left in the unreachable state, before the clock moves; the same value
        // is then used to pass exactly this step.
        backOff.append(stateTimeoutSeconds());
        // Nothing happens before the back-off step has passed.
        testkit::processEventsFor(30);
        EXPECT_EQ(m_peer->acceptedCount(), attempt);
        m_clocks.advance(backOff.last() * 1000);
        // The state has to be left before the next round, whose first wait would otherwise be met
        // by the failure just handled.
        ASSERT_TRUE(waitForState(NetworkState::Connecting)) << attempt;
    }
    // The steps grow up to 10 s and stay there: the fifth and the sixth failure both wait 10 s.
    EXPECT_EQ(backOff, (QList<qint64>{1, 2, 3, 5, 10, 10}));
}

// Two failures bring the step to 2 s. After a login in between, the next failure starts again with
// 1 s, where a third in a row would have waited 3 s.
TEST_F(NetworkFlowTest, LoginResetsTheBackOff)
{
    m_peer->setOnConnect(TlsPeer::OnConnect::CloseAtOnce);
    network().login();
    ASSERT_TRUE(waitForState(NetworkState::ServerUnreachable));
    m_clocks.advance(1000);
    ASSERT_TRUE(waitForState(NetworkState::ServerUnreachable));
    EXPECT_EQ(stateTimeoutSeconds(), 2);
    m_peer->setOnConnect(TlsPeer::OnConnect::Serve);
    m_clocks.advance(2000);
    ASSERT_TRUE(waitForState(NetworkState::LoggedIn));
    // Set before the close: a lost working connection is retried at once, and that retry has to
    // fail for a back-off to begin.
    m_peer->setOnConnect(TlsPeer::OnConnect::CloseAtOnce);
    m_peer->lastConnection()->close();
    ASSERT_TRUE(waitForState(NetworkState::ServerUnreachable));
    EXPECT_EQ(stateTimeoutSeconds(), 1);
}

// A server whose certificate is not trusted is treated like one that cannot be reached: the error
// is recorded and the attempt repeated after the usual step.
TEST_F(NetworkFlowTest, UntrustedCertificateIsRecordedAndBackedOff)
{
    TlsPeer untrusted(TestCertificates::instance().untrusted());
    ASSERT_TRUE(untrusted.listen());
    m_needs.setServer(untrusted.hostPort(QStringLiteral("localhost")));
    network().login();
    ASSERT_TRUE(testkit::waitUntil([&] { return !network().lastTcpConnectionErrors().isEmpty(); }));
    EXPECT_EQ(network().lastTcpConnectionErrors().first().errorName(), QStringLiteral("SslHandshakeFailed"));
    // The refused handshake closes the connection: a failed attempt, retried after the back-off.
    ASSERT_TRUE(waitForState(NetworkState::ServerUnreachable));
    EXPECT_EQ(stateTimeoutSeconds(), 1);
    testkit::processEventsFor(50);
    // Still one connection after 50 ms with the clock standing still, so there is no retry ahead
    // of the back-off.
    EXPECT_EQ(untrusted.acceptedCount(), 1);
    m_clocks.advance(1000);
    ASSERT_TRUE(testkit::waitUntil([&] { return untrusted.acceptedCount() == 2; }));
    // Holds over both attempts: the TLS handshake fails before the client sends its first message,
    // so this server learns nothing from it.
    EXPECT_TRUE(untrusted.receivedTypes().isEmpty());
}

// Both cases give the same error name; the SSL errors carried with it tell an unknown issuer from
// a certificate made for another host.
TEST_F(NetworkFlowTest, ARefusedCertificateCarriesWhyItWasRefused)
{
    const struct
    {
        const char *name;
        const TestCertificates::Identity &identity;
        QSslError::SslError expected;
    } cases[] = {
        {"issuer nobody trusts", TestCertificates::instance().untrusted(), QSslError::UnableToGetLocalIssuerCertificate},
        {"certificate of another host", TestCertificates::instance().mismatched(), QSslError::HostNameMismatch},
    };
    for (const auto &c : cases) {
        TlsPeer peer(c.identity);
        ASSERT_TRUE(peer.listen()) << c.name;
        m_needs.setServer(peer.hostPort(QStringLiteral("localhost")));
        network().login();
        ASSERT_TRUE(waitForState(NetworkState::ServerUnreachable)) << c.name;
        // One in the second round as well: a new attempt does not keep the errors of the one
        // before it.
        ASSERT_EQ(network().lastTcpConnectionErrors().size(), 1) << c.name;
        const TcpConnectionError &error = network().lastTcpConnectionErrors().first();
        EXPECT_EQ(error.errorName(), QStringLiteral("SslHandshakeFailed")) << c.name;
        EXPECT_TRUE(error.sslErrors().contains(c.expected)) << c.name;
        // Ends the retries against this peer, which is destroyed at the end of the round.
        network().logout();
    }
}

// The first attempt fails because the issuer is unknown. The second succeeds in the same network
// object, which shows that a certificate added after the start is picked up by a later attempt.
TEST_F(NetworkFlowTest, TheNextAttemptTrustsACaPutIntoTheUserFolderMeanwhile)
{
    TlsPeer organisation(TestCertificates::instance().organisation());
    ASSERT_TRUE(organisation.listen());
    m_needs.setServer(organisation.hostPort(QStringLiteral("localhost")));
    network().login();
    ASSERT_TRUE(waitForState(NetworkState::ServerUnreachable));
    EXPECT_EQ(network().lastTcpConnectionErrors().value(0).errorName(), QStringLiteral("SslHandshakeFailed"));
    EXPECT_TRUE(organisation.receivedTypes().isEmpty());

    // The user saves the organisation's CA where the client looks for it; no restart.
    ASSERT_TRUE(TestCertificates::instance().writeOrganisationCaCertificate(
        CaCertificateLoader::userCaCertificatesFolder()));
    // Passes the first back-off step of 1 s, which starts the second attempt.
    m_clocks.advance(1000);
    ASSERT_TRUE(waitForState(NetworkState::LoggedIn));
    // The refused connection and the one that logged in; the certificate needed no further
    // attempt.
    EXPECT_EQ(organisation.acceptedCount(), 2);
    EXPECT_TRUE(network().lastTcpConnectionErrors().isEmpty());
}

// Follows two refused attempts and checks the error list, the back-off step and the time until the
// next attempt after the failure.
TEST_F(NetworkFlowTest, ARefusedConnectionEndsTheAttemptAtOnceAndBacksOff)
{
    m_needs.setServer(HostPort(QStringLiteral("127.0.0.1"), closedPort()));
    network().login();
    // No waiting for the 15 s of the attempt's time-out: the refusal ends it.
    ASSERT_TRUE(waitForState(NetworkState::ServerUnreachable));
    ASSERT_EQ(network().lastTcpConnectionErrors().size(), 1);
    EXPECT_EQ(network().lastTcpConnectionErrors().first().errorName(), QStringLiteral("ConnectionRefused"));
    EXPECT_EQ(stateTimeoutSeconds(), 1);
    // In milliseconds, because stateTimeoutSeconds rounds; the range allows 100 ms of play below
    // the step of 1000.
    EXPECT_GT(network().msUntilNextConnectionAttempt(), 900);
    EXPECT_LE(network().msUntilNextConnectionAttempt(), 1000);

    // The next attempt after the back-off step fails the same way; the list holds its
    // error only, and the next step is longer.
    m_clocks.advance(1000);
    // The state alone could not tell the second failure from the first; the step of 2 s does.
    ASSERT_TRUE(testkit::waitUntil([&] { return network().networkState() == NetworkState::ServerUnreachable
                                                && stateTimeoutSeconds() == 2; }));
    ASSERT_EQ(network().lastTcpConnectionErrors().size(), 1);
    EXPECT_EQ(network().lastTcpConnectionErrors().first().errorName(), QStringLiteral("ConnectionRefused"));

    // Only the unreachable state has a next attempt.
    network().logout();
    // Without a planned attempt the time is given as -1, which keeps it apart from 0, an attempt
    // due now.
    EXPECT_EQ(network().msUntilNextConnectionAttempt(), -1);
}

// Puts errors named "1" to "11" into the list. The eleventh pushes out the oldest, so ten remain,
// "2" first and "11" last.
TEST_F(NetworkFlowTest, ErrorListKeepsTheTenNewest)
{
    network().login();
    for (int i = 1; i <= 11; ++i) {
        // The slot is looked up by name at run time: renaming it, or the type of its argument,
        // breaks this test without a compile error. Caller and network share a thread, so the call
        // is finished when it returns.
        QMetaObject::invokeMethod(m_network, "onTcpConnectionError",
                                  Q_ARG(TcpConnectionError, TcpConnectionError(QString::number(i), {}, {}, HostPort())));
    }
    ASSERT_EQ(network().lastTcpConnectionErrors().size(), 10);
    EXPECT_EQ(network().lastTcpConnectionErrors().first().errorName(), QStringLiteral("2"));
    EXPECT_EQ(network().lastTcpConnectionErrors().last().errorName(), QStringLiteral("11"));
}

// The peer answers the handshake by naming another server. The client connects there and starts
// over, but its handshake still names the server from the settings, as a server holding several
// names might need it.
TEST_F(NetworkFlowTest, RedirectKeepsTheConfiguredHostInTheHandshake)
{
    TlsPeer target(TestCertificates::instance().localhost());
    ASSERT_TRUE(target.listen());
    m_peer->script().redirect = target.hostPort(QStringLiteral("localhost"));
    loginAndWait();

    EXPECT_EQ(network().serverHostPort(), target.hostPort(QStringLiteral("localhost")));
    // The first server gets the handshake and nothing more; connection set-up and login go to the
    // target.
    EXPECT_EQ(m_peer->receivedTypes(), QList<short>{NetworkMessageType::HandshakeRequest});
    const auto *handshake = target.lastConnection()->lastMessage<HandshakeRequest>();
    ASSERT_NE(handshake, nullptr);
    EXPECT_EQ(handshake->ombrixServerHostPort(), m_peer->hostPort(QStringLiteral("localhost")));
    EXPECT_TRUE(target.lastConnection()->lastMessage<InitConnectionRequest>()->userSessionId().isEmpty());

    // The target holds until the next disconnection: the next attempt starts over.
    m_peer->script().redirect = HostPort();
    network().login();
    // True right after login(), before any server has answered: the earlier target is dropped when
    // the attempt starts.
    EXPECT_EQ(network().serverHostPort(), m_peer->hostPort(QStringLiteral("localhost")));
    ASSERT_TRUE(waitForState(NetworkState::LoggedIn));
    // The redirected connection and the direct one, so the second login did not go to the target
    // again.
    EXPECT_EQ(m_peer->acceptedCount(), 2);
}

// Checks that the client gives up a stream with an impossible frame size and does not look for
// further frames in it. The decoy would notice if the hidden redirection were followed.
TEST_F(NetworkFlowTest, AnOversizedFrameHidingAHandshakeAnswerEndsTheConnectionAndBacksOff)
{
    TlsPeer decoy(TestCertificates::instance().localhost());
    ASSERT_TRUE(decoy.listen());
    loginAndWait();
    m_states.clear();
    m_events.clear();
    // A declared size one byte over the limit; inside the "body", a complete frame with a
    // redirecting handshake answer.
    const QByteArray hidden =
        DataFrame(HandshakeResponse(Request::nextRequestId(), ResponseError(), 21, 21,
                                    decoy.hostPort(QStringLiteral("localhost")), "decoy", NetworkMessageType::all())
                      .toByteArray(false))
            .toByteArray();
    const QByteArray header = QByteArray(DataFrame::DataFrameSignature, DataFrame::SignatureSize)
        + QByteArray::fromHex("01008000") + QByteArray(4, '\0');
    testkit::LogCapture log;
    m_peer->lastConnection()->sendRaw(header + hidden);

    ASSERT_TRUE(waitForState(NetworkState::ServerUnreachable));
    // A single change, straight to ServerUnreachable. A connection lost through silence passes
    // through Offline and reconnects at once; a broken stream has to wait.
    EXPECT_EQ(m_states, QStringList{"ServerUnreachable"});
    EXPECT_EQ(m_events, QStringList{"loggedOut"});
    ASSERT_FALSE(network().lastTcpConnectionErrors().isEmpty());
    EXPECT_EQ(network().lastTcpConnectionErrors().last().errorName(),
              QString::fromLatin1(network_impl::TcpConnection::BrokenStreamErrorName));
    EXPECT_TRUE(log.containsSubstring(QStringLiteral("Invalid dataLength")));

    // Backed off: the next attempt comes after a second, to the same server.
    testkit::processEventsFor(50);
    // Still one connection while the clock stands, so nothing is tried before the step has passed.
    EXPECT_EQ(m_peer->acceptedCount(), 1);
    m_clocks.advance(1000);
    ASSERT_TRUE(waitForState(NetworkState::LoggedIn));
    EXPECT_EQ(m_peer->acceptedCount(), 2);
    EXPECT_EQ(decoy.acceptedCount(), 0);
    EXPECT_EQ(network().serverHostPort(), m_peer->hostPort(QStringLiteral("localhost")));
}

// Sends three answers that belong to earlier steps of the login, each of which would do harm if it
// were acted on: a redirection, a demand to log in, and a failed login.
TEST_F(NetworkFlowTest, HandshakeAnswersAfterTheirStepAreIgnored)
{
    TlsPeer decoy(TestCertificates::instance().localhost());
    ASSERT_TRUE(decoy.listen());
    loginAndWait();
    m_states.clear();
    m_events.clear();
    // Counted beforehand, so that a login request sent in reply to the late answers would show as
    // a difference.
    const qsizetype loginRequests = m_peer->receivedTypes().count(short(NetworkMessageType::LoginRequest));
    testkit::LogCapture log;
    TlsPeerConnection *connection = m_peer->lastConnection();
    connection->sendMessage(HandshakeResponse(Request::nextRequestId(), ResponseError(), 21, 21,
                                              decoy.hostPort(QStringLiteral("localhost")), "decoy",
                                              NetworkMessageType::all()));
    connection->sendMessage(
        InitConnectionResponse(Request::nextRequestId(), InitConnectionResponse::StatusLoginRequired));
    // Carries an empty session id and the user id 0; the check of userSessionId below shows that
    // neither the status nor the data was taken over.
    connection->sendMessage(LoginResponse(Request::nextRequestId(), LoginResponseStatus::InvalidPasswordError,
                                          QByteArray(), 0, false));
    // Serves as a marker: messages of one connection arrive in order, so once this event is heard
    // the three before it have been handled.
    connection->sendMessage(DataSyncRequiredEvent(false));
    ASSERT_TRUE(testkit::waitUntil([&] { return !m_events.isEmpty(); }));

    // Only the event after them reached the listeners; the login stands as it was.
    EXPECT_EQ(m_events, QStringList{"message DataSyncRequiredEvent"});
    EXPECT_TRUE(m_states.isEmpty());
    EXPECT_TRUE(network().isLoggedIn());
    EXPECT_EQ(network().userSessionId(), QByteArray("session-id-1"));
    EXPECT_EQ(m_peer->receivedTypes().count(short(NetworkMessageType::LoginRequest)), loginRequests);
    EXPECT_EQ(m_peer->acceptedCount(), 1);
    EXPECT_EQ(decoy.acceptedCount(), 0);
    for (const char *type : {"HandshakeResponse", "InitConnectionResponse", "LoginResponse"})
        EXPECT_TRUE(log.contains(QString::fromLatin1(type) + QStringLiteral(" ignored in the state LoggedIn")))
            << type;
}

// The peer redirects to itself, so each new connection gets the same answer. The client gives up
// after MaxRedirects and treats the attempt as failed, which leads to the back-off and not to an
// endless loop.
TEST_F(NetworkFlowTest, EndlessRedirectsCountAsAFailedAttempt)
{
    m_peer->script().redirect = m_peer->hostPort(QStringLiteral("localhost"));
    network().login();
    ASSERT_TRUE(waitForState(NetworkState::ServerUnreachable));
    // The first connection plus one for each redirection that was followed.
    EXPECT_EQ(m_peer->acceptedCount(), NetworkImpl::MaxRedirects + 1);
}

// Here the server was reached and said no, so trying again by itself would change nothing: after
// either refusal the network stays Offline until the next login().
TEST_F(NetworkFlowTest, HandshakeErrorAndFailedLoginStayOffline)
{
    m_peer->script().handshakeError = ResponseError(3, QStringLiteral("unsupported protocol"));
    network().login();
    ASSERT_TRUE(testkit::waitUntil([&] { return m_events.contains("message HandshakeResponse"); }));
    EXPECT_EQ(network().networkState(), NetworkState::Offline);
    EXPECT_TRUE(network().serverInfo().isNull());
    // Three times the longest back-off step passes without a second connection, so no retry was
    // planned.
    m_clocks.advance(30000);
    EXPECT_EQ(m_peer->acceptedCount(), 1);

    // Cleared so that the second login gets past the handshake and fails at the login itself.
    m_peer->script().handshakeError = ResponseError();
    m_peer->script().loginStatus = LoginResponseStatus::InvalidPasswordError;
    network().login();
    ASSERT_TRUE(testkit::waitUntil([&] { return m_events.contains("message LoginResponse"); }));
    EXPECT_EQ(network().networkState(), NetworkState::Offline);
    EXPECT_TRUE(network().userSessionId().isEmpty());
    EXPECT_EQ(network().myUserId(), -1);
    // Differs from LoginSequence, where the same call returns false after a successful login.
    EXPECT_TRUE(network().showLoginDialogIfNeeded());
}

// A logout has two ends: the server closes the connection in the first round, and the client's own
// time-out does it in the second.
TEST_F(NetworkFlowTest, LogoutEndsWhenTheServerClosesOrAfterFiveSeconds)
{
    loginAndWait();
    m_states.clear();
    network().logout();
    // Already recorded when logout() returns: the user counts as logged out before the connection
    // has ended.
    EXPECT_EQ(m_events.last(), QStringLiteral("loggedOut"));
    ASSERT_TRUE(waitForState(NetworkState::Offline));
    EXPECT_EQ(m_states, (QStringList{"LoggingOut", "Offline"}));
    EXPECT_TRUE(m_peer->receivedTypes().contains(short(NetworkMessageType::LogoutRequest)));

    m_peer->script().closeOnLogout = false;
    loginAndWait();
    network().logout();
    // The peer's list spans its connections, so the second round's request is the second entry. It
    // is awaited before the clock moves, because otherwise the time-out could pass before the
    // request went out.
    ASSERT_TRUE(testkit::waitUntil([&] {
        return m_peer->receivedTypes().count(short(NetworkMessageType::LogoutRequest)) == 2;
    }));
    // 4900 ms leave the state as it is, and 100 more make the 5000 at which it ends; the check in
    // between rules out an earlier end.
    m_clocks.advance(4900);
    EXPECT_EQ(network().networkState(), NetworkState::LoggingOut);
    m_clocks.advance(100);
    EXPECT_EQ(network().networkState(), NetworkState::Offline);
}

// Before the login is complete there is no session to end, so logout() goes to Offline within the
// call, without the LoggingOut state and its time-out.
TEST_F(NetworkFlowTest, LogoutWhileConnectingSendsNothing)
{
    m_peer->script().answerLogin = false;
    network().login();
    ASSERT_TRUE(waitForState(NetworkState::Authenticating));
    m_states.clear();
    network().logout();
    EXPECT_EQ(network().networkState(), NetworkState::Offline);
    // The list holds the state as read when each signal came, so these are two signals that both
    // found the network Offline.
    EXPECT_EQ(m_states, (QStringList{"Offline", "Offline"}));
    testkit::processEventsFor(50);
    EXPECT_FALSE(m_peer->receivedTypes().contains(short(NetworkMessageType::LogoutRequest)));
}

// A login on top of a working session drops the old connection first and then opens a new one. The
// old server side gets no logout request.
TEST_F(NetworkFlowTest, LoginWhileLoggedInStartsAFreshConnection)
{
    loginAndWait();
    m_events.clear();
    network().login();
    // Recorded inside login(), before the event loop has turned, so the listeners hear of the end
    // before the new login can come.
    EXPECT_EQ(m_events.first(), QStringLiteral("loggedOut"));
    ASSERT_TRUE(waitForState(NetworkState::LoggedIn));
    EXPECT_EQ(m_peer->acceptedCount(), 2);
    EXPECT_FALSE(m_peer->receivedTypes().contains(short(NetworkMessageType::LogoutRequest)));
    // The new connection's set-up carries no session id.
    EXPECT_TRUE(m_peer->lastConnection()->lastMessage<InitConnectionRequest>()->userSessionId().isEmpty());
}

// Checks when the network opens, reopens and clears the channel: after a channel error only while
// logged in, and with session and key forgotten when the connection is lost.
TEST_F(NetworkFlowTest, UdpChannelFollowsTheLogin)
{
    loginAndWait();
    m_udp->calls.clear();
    // A channel error while logged in reopens it after a delay.
    m_udp->failNow();
    EXPECT_TRUE(m_udp->calls.isEmpty());
    m_clocks.advance(NetworkImpl::UdpReconnectDelayMs);
    // The same order as at the login: the connect first, then the session id.
    EXPECT_EQ(m_udp->calls, (QStringList{"connect " + network().serverHostPort().toHostPortString(),
                                         "session session-id-1"}));

    // Losing the connection forgets the UDP session and key.
    m_udp->calls.clear();
    // Keeps the automatic retry at Authenticating. If it reached LoggedIn, the channel would be
    // opened with a new session before the checks below.
    m_peer->script().answerLogin = false;
    m_peer->lastConnection()->close();
    ASSERT_TRUE(waitForState(NetworkState::Authenticating));
    EXPECT_TRUE(m_udp->calls.contains("disconnect"));
    EXPECT_TRUE(m_udp->sessionId.isEmpty());
    EXPECT_TRUE(m_udp->key.isEmpty());
    // Not logged in: an error does not reopen the channel.
    m_udp->calls.clear();
    m_udp->failNow();
    // The delay that reopened the channel before now passes without a call.
    m_clocks.advance(NetworkImpl::UdpReconnectDelayMs);
    EXPECT_TRUE(m_udp->calls.isEmpty());
}

// sendToServer returns nothing and makes no watcher, so the log is where a dropped message shows.
// The entry includes the message's fields, hence the search for the room 77.
TEST_F(NetworkFlowTest, SendToServerOnlyWhileLoggedIn)
{
    testkit::LogCapture log;
    network().sendToServer(ClearChatHistoryRequest(Request::nextRequestId(), 77, 100));
    EXPECT_TRUE(log.containsSubstring(QStringLiteral(
        "Cannot send this NetworkMessage to the server because network state is not online; networkMessage=")));
    EXPECT_TRUE(log.containsSubstring(QStringLiteral("m_roomId=77")));
}

// Calls the watcher's slot directly in place of the system's notice, so the state changes can be
// checked right after each call.
TEST_F(NetworkFlowTest, ReachabilityLostAndRegained)
{
    loginAndWait();
    auto *watcher = m_network->reachabilityWatcher();
    watcher->onNetworkReachabilityChanged(QNetworkInformation::Reachability::Disconnected);
    EXPECT_EQ(network().networkState(), NetworkState::ServerUnreachable);
    EXPECT_EQ(stateTimeoutSeconds(), 1);
    // The server is configured by name: local connectivity is not enough.
    watcher->onNetworkReachabilityChanged(QNetworkInformation::Reachability::Local);
    EXPECT_EQ(network().networkState(), NetworkState::ServerUnreachable);
    watcher->onNetworkReachabilityChanged(QNetworkInformation::Reachability::Online);
    // The clock has not moved, so the return of the network ends the back-off early and does not
    // wait for the step of 1 s.
    EXPECT_EQ(network().networkState(), NetworkState::Connecting);
    ASSERT_TRUE(waitForState(NetworkState::LoggedIn));
}

// Logs in through a proxy, then removes the proxy while logged in. The network has to reconnect by
// itself, without a call of login().
TEST_F(NetworkFlowTest, ThroughSocks5ProxyAndReconnectOnProxyChange)
{
    testkit::Socks5Proxy proxy;
    ASSERT_TRUE(proxy.listen());
    m_needs.setProxy(ProxySettings(QStringLiteral("127.0.0.1"), proxy.port(), QString(), QString()));
    EXPECT_EQ(network().networkState(), NetworkState::Offline) << "a proxy change while Offline changes nothing";
    loginAndWait();
    EXPECT_EQ(proxy.connectTargets().size(), 1);

    m_needs.setProxy(ProxySettings());
    ASSERT_TRUE(testkit::waitUntil([&] { return m_peer->acceptedCount() == 2; }));
    ASSERT_TRUE(waitForState(NetworkState::LoggedIn));
    // Still the one target of the first login: the second connection reached the peer without
    // going through the proxy.
    EXPECT_EQ(proxy.connectTargets().size(), 1);
}

// Uses the factory and not the fixture's network, so the UDP thread really starts and ends here.
// The fixture's own network stays Offline beside it.
TEST_F(NetworkFlowTest, FactoryNetworkWithItsRealUdpChannel)
{
    std::unique_ptr<Network> real(Network::createImpl(&m_needs, nullptr));
    int loginChanges = 0;
    QObject::connect(real.get(), &Network::loginStatusChanged, [&](bool) { ++loginChanges; });
    // Declared after the network and so destroyed before it, which takes the handle off the
    // channel while the channel still exists.
    QObject holder;
    UdpActiveObject *activeObject = real->createUdpActiveObject(&holder);
    ASSERT_NE(activeObject, nullptr);
    EXPECT_EQ(activeObject->parent(), &holder);
    // Nothing has been sent or received yet, and the channel counts as alive only with recent
    // traffic in both directions.
    EXPECT_FALSE(real->isUdpConnectionAlive());
    real->login();
    ASSERT_TRUE(testkit::waitUntil([&] { return real->isLoggedIn(); }));
    EXPECT_EQ(loginChanges, 1);
    real->logout();
    ASSERT_TRUE(testkit::waitUntil([&] { return real->networkState() == NetworkState::Offline; }));
}

// A request made while Offline waits for a login that the peer never completes. Its 30 s run from
// its making, also while it waits, so a later successful login must not send it.
TEST_F(NetworkFlowTest, QueuedRequestOlderThanThirtySecondsIsNeverSent)
{
    m_peer->script().answerLogin = false;
    QPointer<RequestWatcher> watcher =
        network().sendUserTriggeredRequest(ClearChatHistoryRequest(Request::nextRequestId(), 8, 100), &m_context);
    EXPECT_EQ(watcher->requestSendStatus(), RequestSendStatus::WaitingForLoggedIn);
    ASSERT_TRUE(waitForState(NetworkState::Authenticating));
    // The attempt ends within these 20 s for want of a login answer; the request is still waiting
    // at this point.
    m_clocks.advance(20000);
    ASSERT_TRUE(waitForState(NetworkState::ServerUnreachable));
    // 20000 + 10000 = 30000 ms since the request was made, its limit. Retries that start in this
    // time get no login answer either.
    m_clocks.advance(10000);
    ASSERT_TRUE(testkit::waitUntil([&] { return !watcher; }));

    m_peer->script().answerLogin = true;
    network().login();
    ASSERT_TRUE(waitForState(NetworkState::LoggedIn));
    testkit::processEventsFor(50);
    EXPECT_FALSE(m_peer->receivedTypes().contains(short(NetworkMessageType::ClearChatHistoryRequest)));
}

// Covers the moment between a watcher's time-out and its deletion, in which the queue still holds
// a living watcher and has to tell by its status that it must not be sent.
TEST_F(NetworkFlowTest, WatcherThatTimedOutIsNotSentByALoginBeforeItIsDeleted)
{
    loginAndWait();
    // The time-out has fired but the watcher is not yet deleted when the login comes.
    network_impl::PendingRequestWatcherQueue queue(m_network);
    QPointer<RequestWatcher> watcher =
        new RequestWatcher(ClearChatHistoryRequest(Request::nextRequestId(), 8, 100), &m_context, m_network);
    watcher->setRequestSendStatus(RequestSendStatus::WaitingForLoggedIn);
    queue.append(watcher);
    // Called directly and followed by the login without a turn of the event loop, so the deferred
    // deletion cannot come in between.
    watcher->onTimeout();
    queue.onLoginStatusChanged(true);

    ASSERT_TRUE(watcher);
    EXPECT_EQ(watcher->requestSendStatus(), RequestSendStatus::ResponseTimeout);
    // The timed-out watcher has left the queue as well, so a second login would not find it there.
    EXPECT_EQ(queue.size(), 0);
    ASSERT_TRUE(testkit::waitUntil([&] { return !watcher; }));
    testkit::processEventsFor(50);
    EXPECT_FALSE(m_peer->receivedTypes().contains(short(NetworkMessageType::ClearChatHistoryRequest)));
}
