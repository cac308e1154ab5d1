/*
 * Runs a TcpConnectionThread against a TLS peer on the local machine, with faked clocks in place
 * of real waiting. The fixture starts the peer, lets tests start the thread through startThread(),
 * and counts its signals in members that the tests then wait on. Network steps are awaited with
 * waitUntil(), while pings and time-outs are brought on by advancing the clocks. TearDown() ends a
 * thread that is still held and waits until its object is gone.
 */
#include "impl/TcpConnectionThread.h"

#include "DataSyncRequiredEvent.h"
#include "diagnostics/ping/TcpPingRequest.h"

#include "testkit/FakeClocks.h"
#include "../fixtures/TrustedTestCa.h"

#include "testkit/EventLoopWait.h"
#include "testkit/TlsPeer.h"

#include <QPointer>
#include <QTcpServer>

#include <gtest/gtest.h>

using namespace client_server_protocol;
using network_impl::TcpConnectionThread;
using testkit::TestCertificates;
using testkit::TlsPeer;

class TcpConnectionThreadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        network_test::trustTestCa();
        // A fatal assertion inside trustTestCa() returns only from that helper, so the failure has
        // to be looked up here to stop before the peer is built.
        if (HasFatalFailure())
            return;
        m_peer = std::make_unique<TlsPeer>(TestCertificates::instance().localhost());
        m_peer->setScripted(false);
        ASSERT_TRUE(m_peer->listen());
    }

    void TearDown() override
    {
        if (m_thread)
            m_thread->exitAndDeleteLaterWhenFinished();
        // m_thread is a QPointer, so it turns null once the thread object is deleted; a test that
        // left no thread in it passes at once.
        ASSERT_TRUE(testkit::waitUntil([&] { return !m_thread; }));
    }

    void startThread(const HostPort &hostPort)
    {
        m_thread = new TcpConnectionThread(hostPort, ProxySettings());
        QObject::connect(m_thread, &TcpConnectionThread::connectedToServer, [this] { ++m_connected; });
        QObject::connect(m_thread, &TcpConnectionThread::disconnectedFromServer, [this] { ++m_disconnected; });
        QObject::connect(m_thread, &TcpConnectionThread::incomingNetworkMessage,
                         [this](const NetworkMessage &message, TcpConnectionThread *) {
                             m_types.append(short(message.type().value()));
                         });
        m_thread->start();
    }

    testkit::FakeClocks m_clocks;
    std::unique_ptr<TlsPeer> m_peer;
    QPointer<TcpConnectionThread> m_thread;
    int m_connected = 0;
    int m_disconnected = 0;
    QList<short> m_types;
};

TEST_F(TcpConnectionThreadTest, PingsAndSilence)
{
    startThread(m_peer->hostPort(QStringLiteral("localhost")));
    EXPECT_EQ(m_thread->objectName(), QStringLiteral("network_impl::TcpConnectionThread"));
    ASSERT_TRUE(testkit::waitUntil([&] { return m_connected == 1 && m_peer->encryptedCount() == 1; }));

    // The first ping, 15 s after creation, carries no previous round trip.
    m_clocks.advance(15000);
    ASSERT_TRUE(testkit::waitUntil([&] { return m_peer->lastConnection()->messages().size() == 1; }));
    const auto *ping = m_peer->lastConnection()->lastMessage<TcpPingRequest>();
    ASSERT_NE(ping, nullptr);
    EXPECT_EQ(ping->previousRoundTripTimeInMillis(), 0);

    // Its answer, 40 ms later, is measured and kept inside.
    m_clocks.advanceUtc(40);
    m_peer->lastConnection()->sendMessage(TcpPingResponse(ping->requestId(), ping->clientTimestampUtcInMillis(), 0));
    ASSERT_TRUE(testkit::waitUntil([&] { return m_thread->pingStats().roundTripTimesInMillis().size() == 1; }));
    EXPECT_EQ(m_thread->pingStats().roundTripTimesInMillis().last(), 40);
    EXPECT_TRUE(m_types.isEmpty());

    // Any message postpones the time-out by a full 30 s from its arrival.
    m_clocks.advance(10000);
    m_peer->lastConnection()->sendMessage(DataSyncRequiredEvent(false));
    ASSERT_TRUE(testkit::waitUntil([&] { return m_types.size() == 1; }));
    m_clocks.advance(5000);
    ASSERT_TRUE(testkit::waitUntil([&] { return m_peer->lastConnection()->messages().size() == 2; }));
    EXPECT_EQ(m_peer->lastConnection()->lastMessage<TcpPingRequest>()->previousRoundTripTimeInMillis(), 40);
    // The event arrived at 25 s and the second ping went out at 30 s; 24.9 s more makes 54.9 s,
    // and the last 100 ms reach 25 + 30 = 55 s. Sending a ping therefore does not restart the
    // time-out.
    m_clocks.advance(24900);
    EXPECT_EQ(m_disconnected, 0);
    m_clocks.advance(100);
    EXPECT_EQ(m_disconnected, 1);
}

TEST_F(TcpConnectionThreadTest, SilentServerIsGivenUpThirtySecondsAfterCreation)
{
    m_peer->setOnConnect(TlsPeer::OnConnect::StaySilent);
    startThread(m_peer->hostPort(QStringLiteral("localhost")));
    ASSERT_TRUE(testkit::waitUntil([&] { return m_peer->acceptedCount() == 1; }));
    // The accepted TCP connection buys no extra time: 29.9 s and then 0.1 s are counted from
    // creation, as no message ever arrived.
    m_clocks.advance(29900);
    EXPECT_EQ(m_disconnected, 0);
    m_clocks.advance(100);
    EXPECT_EQ(m_disconnected, 1);
}

TEST_F(TcpConnectionThreadTest, GivingUpANeverConnectedThreadEndsItCleanly)
{
    // Listening on port 0 lets the system pick a free port; closing the server leaves a number on
    // which a connection is refused.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const quint16 port = closed.serverPort();
    closed.close();
    int errors = 0;
    startThread(HostPort(QStringLiteral("127.0.0.1"), port));
    QObject::connect(m_thread, &TcpConnectionThread::tcpConnectionError, [&] { ++errors; });
    // The refused attempt ends at once: its error, then the report that it is lost.
    ASSERT_TRUE(testkit::waitUntil([&] { return errors == 1 && m_disconnected == 1; }));
    m_thread->exitAndDeleteLaterWhenFinished();
    ASSERT_TRUE(testkit::waitUntil([&] { return !m_thread; }));
    EXPECT_EQ(m_connected, 0);
    EXPECT_EQ(m_disconnected, 1);
    EXPECT_EQ(errors, 1);
}

TEST_F(TcpConnectionThreadTest, DeletingAThreadThatNeverRan)
{
    auto *thread = new TcpConnectionThread(m_peer->hostPort(), ProxySettings());
    // Plain delete is allowed because start() was never called; Qt aborts when a running QThread
    // is destroyed. m_thread stays null, so TearDown() has nothing to end.
    delete thread;
    testkit::processEventsFor(20);
    EXPECT_EQ(m_peer->acceptedCount(), 0);
}
