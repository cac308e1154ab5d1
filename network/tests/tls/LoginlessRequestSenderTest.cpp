/*
 * Exercises a one-shot exchange with a server: connect, send a handshake, send one request, then
 * report either a response or an error text. The fixture runs a local TLS peer whose script and
 * message handler decide how the server behaves, and start() records what the sender's finished
 * signal delivers in a shared Outcome. The tests drive the event loop until that outcome changes
 * and then compare it with what the peer received. Time limits run on fake clocks, so fifteen
 * seconds pass without real waiting.
 */
#include "LoginlessRequestSender.h"
#include "impl/TcpConnection.h"

#include "DataSyncRequiredEvent.h"
#include "handshake_login_logout/HandshakeRequest.h"
#include "room/ClearChatHistoryRequest.h"
#include "server_property/user_self_registration_options/UserSelfRegistrationOptionsRequest.h"
#include "server_property/user_self_registration_options/UserSelfRegistrationOptionsResponse.h"

#include "testkit/FakeClocks.h"
#include "../fixtures/QStringPrinter.h"
#include "../fixtures/TrustedTestCa.h"

#include "testkit/EventLoopWait.h"
#include "testkit/TlsPeer.h"

#include <QPointer>
#include <QTcpServer>

#include <gtest/gtest.h>

using namespace client_server_protocol;
using testkit::TestCertificates;
using testkit::TlsPeer;
using testkit::TlsPeerConnection;

namespace {

// Holds copies of the values taken from the finished signal, so the tests never keep the response
// pointer beyond the slot.
struct Outcome
{
    // Counts signals instead of setting a flag, so that a second finished signal is noticed.
    int count = 0;
    bool hadResponse = false;
    short responseType = 0;
    int responseRequestId = 0;
    QString errorText;
};

// Answers the options request like a server would.
void answerOptionsRequests(TlsPeer &peer)
{
    peer.setMessageHandler([](TlsPeerConnection *connection, const NetworkMessage &message) {
        if (message.type() == NetworkMessageType::UserSelfRegistrationOptionsRequest) {
            // The downcast is valid because the type was compared first. Echoing the request id
            // lets the test match the answer to its request.
            const auto &request = static_cast<const Request &>(message);
            connection->sendMessage(
                UserSelfRegistrationOptionsResponse(request.requestId(), ResponseError(), UserSelfRegistrationOptions()));
        }
    });
}

} // namespace

class LoginlessRequestSenderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        network_test::trustTestCa();
        // A fatal assertion inside a helper returns only from that helper, so SetUp has to check
        // for it and stop by itself.
        if (HasFatalFailure())
            return;
        m_peer = std::make_unique<TlsPeer>(TestCertificates::instance().localhost());
        ASSERT_TRUE(m_peer->listen());
        answerOptionsRequests(*m_peer);
    }

    // Returns a QPointer because the sender deletes itself: the pointer turns null on deletion,
    // which lets a test wait for the deletion as well as for the result.
    QPointer<LoginlessRequestSender> start(const HostPort &hostPort)
    {
        auto *sender = new LoginlessRequestSender(m_request, hostPort, ProxySettings(), &m_owner);
        // Connected before the start, so even a failure reported synchronously would be recorded.
        // The lambda captures the fixture and has no context object; this holds because the sender
        // is a child of m_owner, which is destroyed before m_outcome.
        QObject::connect(sender, &LoginlessRequestSender::finished,
                         [this](const Response *response, const QString &errorText) {
                             ++m_outcome.count;
                             m_outcome.hadResponse = response != nullptr;
                             if (response) {
                                 m_outcome.responseType = short(response->type().value());
                                 m_outcome.responseRequestId = response->requestId();
                             }
                             m_outcome.errorText = errorText;
                         });
        sender->startAndDeleteLater();
        return sender;
    }

    // Declared first, so the fake clocks are in place before the peer and the senders are created
    // and outlive them during teardown.
    testkit::FakeClocks m_clocks;
    const UserSelfRegistrationOptionsRequest m_request{Request::nextRequestId()};
    std::unique_ptr<TlsPeer> m_peer;
    Outcome m_outcome;
    // Senders still running when a test ends go first.
    QObject m_owner;
};

TEST_F(LoginlessRequestSenderTest, HandshakeThenRequestThenFirstResponse)
{
    // An event before the response does not finish the exchange.
    m_peer->setMessageHandler([](TlsPeerConnection *connection, const NetworkMessage &message) {
        // The event goes out ahead of the response and the close directly behind it, so the sender
        // has to skip the first and must not let the last replace the result.
        const auto &request = static_cast<const Request &>(message);
        connection->sendMessage(DataSyncRequiredEvent(false));
        connection->sendMessage(
            UserSelfRegistrationOptionsResponse(request.requestId(), ResponseError(), UserSelfRegistrationOptions()));
        connection->close();
    });
    QPointer<LoginlessRequestSender> sender = start(m_peer->hostPort(QStringLiteral("localhost")));
    // Waits for both the signal and the deletion, since startAndDeleteLater() promises both and
    // the deletion may come in a later turn of the event loop.
    ASSERT_TRUE(testkit::waitUntil([&] { return m_outcome.count > 0 && !sender; }));
    EXPECT_EQ(m_outcome.count, 1);
    EXPECT_TRUE(m_outcome.hadResponse);
    EXPECT_EQ(m_outcome.responseType, short(NetworkMessageType::UserSelfRegistrationOptionsResponse));
    EXPECT_EQ(m_outcome.responseRequestId, m_request.requestId());
    EXPECT_TRUE(m_outcome.errorText.isEmpty());
    EXPECT_EQ(m_peer->receivedTypes(), (QList<short>{NetworkMessageType::HandshakeRequest,
                                                     NetworkMessageType::UserSelfRegistrationOptionsRequest}));
    // The close behind the response changes nothing.
    testkit::processEventsFor(50);
    EXPECT_EQ(m_outcome.count, 1);
}

TEST_F(LoginlessRequestSenderTest, HandshakeErrorStillSendsTheRequest)
{
    // A handshake that is answered with an error is not the end of the exchange: the request is
    // still sent and its response is the result.
    m_peer->script().handshakeError = ResponseError(2, QStringLiteral("old client"));
    start(m_peer->hostPort());
    ASSERT_TRUE(testkit::waitUntil([&] { return m_outcome.count > 0; }));
    EXPECT_TRUE(m_outcome.hadResponse);
}

TEST_F(LoginlessRequestSenderTest, RedirectKeepsTheConfiguredHostInTheHandshake)
{
    TlsPeer target(TestCertificates::instance().localhost());
    ASSERT_TRUE(target.listen());
    answerOptionsRequests(target);
    m_peer->script().redirect = target.hostPort(QStringLiteral("localhost"));

    const HostPort configured = m_peer->hostPort(QStringLiteral("127.0.0.1"));
    start(configured);
    ASSERT_TRUE(testkit::waitUntil([&] { return m_outcome.count > 0; }));
    EXPECT_TRUE(m_outcome.hadResponse) << m_outcome.errorText.toStdString();
    ASSERT_NE(target.lastConnection(), nullptr);
    const auto *handshake = target.lastConnection()->lastMessage<HandshakeRequest>();
    ASSERT_NE(handshake, nullptr);
    // The second server must be told the address the user configured, not the redirect target it
    // was reached by.
    EXPECT_EQ(handshake->ombrixServerHostPort(), configured);
    EXPECT_EQ(handshake->clientProtocolVersion(), 21);
    // The redirecting server sees the handshake only; the request itself goes just to the target.
    EXPECT_EQ(m_peer->receivedTypes(), QList<short>{NetworkMessageType::HandshakeRequest});
}

TEST_F(LoginlessRequestSenderTest, CloseErrorBehindARedirectDoesNotEndTheExchange)
{
    TlsPeer target(TestCertificates::instance().localhost());
    ASSERT_TRUE(target.listen());
    answerOptionsRequests(target);
    m_peer->script().redirect = target.hostPort(QStringLiteral("localhost"));

    QPointer<LoginlessRequestSender> sender = start(m_peer->hostPort(QStringLiteral("localhost")));
    // This works because the sender creates its first connection as a child object during the
    // start, before the event loop runs again.
    auto *first = sender->findChild<network_impl::TcpConnection *>();
    ASSERT_NE(first, nullptr);
    // The redirecting server closes right after its answer: the close error is reported
    // behind the handshake response.
    QObject::connect(first, &network_impl::TcpConnection::incomingNetworkMessageCreated, first, [first] {
        // Qt calls slots in the order they were connected, and the sender attached its own during
        // start(). It therefore handles the redirect first, and this error then arrives from a
        // connection it has already moved on from.
        emit first->tcpConnectionError(TcpConnectionError(QStringLiteral("RemoteHostClosed"),
                                                          QStringLiteral("The remote host closed the connection"),
                                                          QString(), HostPort()));
    });
    ASSERT_TRUE(testkit::waitUntil([&] { return m_outcome.count > 0; }));
    EXPECT_TRUE(m_outcome.hadResponse) << m_outcome.errorText.toStdString();
    EXPECT_EQ(m_outcome.responseType, short(NetworkMessageType::UserSelfRegistrationOptionsResponse));
}

TEST_F(LoginlessRequestSenderTest, EndlessRedirectsAreCapped)
{
    // The peer sends the client back to itself.
    m_peer->script().redirect = m_peer->hostPort();
    start(m_peer->hostPort());
    ASSERT_TRUE(testkit::waitUntil([&] { return m_outcome.count > 0; }));
    EXPECT_FALSE(m_outcome.hadResponse);
    EXPECT_EQ(m_outcome.errorText, QStringLiteral("Too many redirects"));
    // The original connection is not a redirect, so it adds one to the limit: with a limit of N
    // the peer accepts N + 1 connections before the sender gives up.
    EXPECT_EQ(m_peer->acceptedCount(), LoginlessRequestSender::MaxRedirects + 1);
}

TEST_F(LoginlessRequestSenderTest, RefusedConnectionFinishesAtOnce)
{
    // Listening on port 0 makes the system pick a free port; closing the server again leaves a
    // port number on which nobody accepts connections.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const quint16 port = closed.serverPort();
    closed.close();
    start(HostPort(QStringLiteral("127.0.0.1"), port));
    ASSERT_TRUE(testkit::waitUntil([&] { return m_outcome.count > 0; }));
    EXPECT_FALSE(m_outcome.hadResponse);
    EXPECT_FALSE(m_outcome.errorText.isEmpty());
    // The fake clock is never advanced here, so the error has to come from the socket and not from
    // the time limit.
    EXPECT_NE(m_outcome.errorText, QStringLiteral("Request timeout"));
}

TEST_F(LoginlessRequestSenderTest, UntrustedServerGetsNothing)
{
    TlsPeer untrusted(TestCertificates::instance().untrusted());
    ASSERT_TRUE(untrusted.listen());
    start(untrusted.hostPort(QStringLiteral("localhost")));
    ASSERT_TRUE(testkit::waitUntil([&] { return m_outcome.count > 0; }));
    EXPECT_FALSE(m_outcome.hadResponse);
    // Not even the handshake request may reach a server whose certificate fails verification.
    EXPECT_TRUE(untrusted.receivedTypes().isEmpty());
}

TEST_F(LoginlessRequestSenderTest, ServerClosingDuringTheHandshakeEndsWithTheSocketError)
{
    m_peer->setOnConnect(TlsPeer::OnConnect::CloseAtOnce);
    start(m_peer->hostPort());
    ASSERT_TRUE(testkit::waitUntil([&] { return m_outcome.count > 0; }));
    EXPECT_FALSE(m_outcome.hadResponse);
    EXPECT_FALSE(m_outcome.errorText.isEmpty());
}

TEST_F(LoginlessRequestSenderTest, SilentServerTimesOutAfterFifteenSeconds)
{
    {
        m_peer->setOnConnect(TlsPeer::OnConnect::StaySilent);
        const int accepted = m_peer->acceptedCount();
        QPointer<LoginlessRequestSender> sender = start(m_peer->hostPort());
        // The clock moves only after the peer has accepted, so the time runs out on an established
        // connection that gets no answer.
        ASSERT_TRUE(testkit::waitUntil([&] { return m_peer->acceptedCount() > accepted; }));
        // 14900 ms is just inside the limit and must change nothing; the next 100 ms reach 15000
        // ms exactly and end the exchange.
        m_clocks.advance(14900);
        EXPECT_EQ(m_outcome.count, 0);
        m_clocks.advance(100);
        ASSERT_TRUE(testkit::waitUntil([&] { return m_outcome.count > 0 && !sender; }));
        EXPECT_EQ(m_outcome.count, 1);
        EXPECT_FALSE(m_outcome.hadResponse);
        EXPECT_EQ(m_outcome.errorText, QStringLiteral("Request timeout"));
    }
}

TEST_F(LoginlessRequestSenderTest, ResponseOfAnotherTypeIsNotHandedOutAsTheAnswer)
{
    // The reply carries the right request id but belongs to another request type, so matching on
    // the id alone would wrongly accept it.
    m_peer->setMessageHandler([](TlsPeerConnection *connection, const NetworkMessage &message) {
        connection->sendMessage(
            ClearChatHistoryResponse(static_cast<const Request &>(message).requestId(), ResponseError()));
    });
    start(m_peer->hostPort());
    ASSERT_TRUE(testkit::waitUntil([&] { return m_outcome.count > 0; }));
    EXPECT_FALSE(m_outcome.hadResponse);
    EXPECT_EQ(m_outcome.errorText, QStringLiteral("Unexpected response from the server"));
}

TEST_F(LoginlessRequestSenderTest, TimeLimitCountsFromTheFirstStartAcrossARedirect)
{
    TlsPeer silent(TestCertificates::instance().localhost());
    silent.setOnConnect(TlsPeer::OnConnect::StaySilent);
    ASSERT_TRUE(silent.listen());
    m_peer->script().redirect = silent.hostPort(QStringLiteral("localhost"));
    start(m_peer->hostPort());
    // These 10000 ms pass before the redirect is followed; 4900 more make 14900, still within the
    // limit, and the last 100 reach 15000. If the redirect restarted the timer, at most 5000 ms
    // would have counted by then and no timeout would come.
    m_clocks.advance(10000);
    ASSERT_TRUE(testkit::waitUntil([&] { return silent.acceptedCount() == 1; }));
    m_clocks.advance(4900);
    EXPECT_EQ(m_outcome.count, 0);
    m_clocks.advance(100);
    ASSERT_TRUE(testkit::waitUntil([&] { return m_outcome.count > 0; }));
    EXPECT_EQ(m_outcome.errorText, QStringLiteral("Request timeout"));
}
