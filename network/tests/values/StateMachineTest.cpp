#include "NetworkNeeds.h"
#include "impl/DuplicateRequestDetector.h"
#include "impl/NetworkReachabilityWatcher.h"
#include "impl/NetworkStateMachine.h"
#include "impl/TemporaryFailureOfflineTimeouts.h"
#include "OrderedSet.h"
#include "room/ClearChatHistoryRequest.h"

#include "testkit/FakeClocks.h"
#include "../fixtures/TestNetworkNeeds.h"

#include "testkit/LogCapture.h"

#include <QHostAddress>

#include <gtest/gtest.h>

using network_impl::NetworkStateMachine;
using testkit::FakeClocks;
using Reachability = QNetworkInformation::Reachability;

TEST(BackOffTest, StepsThenTenForGoodUntilLogin)
{
    network_impl::TemporaryFailureOfflineTimeouts backOff;
    QList<int> steps;
    for (int i = 0; i < 7; ++i)
        steps.append(backOff.nextTimeout());
    EXPECT_EQ(steps, (QList<int>{1, 2, 3, 5, 10, 10, 10}));
    backOff.onLoggedIn();
    EXPECT_EQ(backOff.nextTimeout(), 1);
}

class NetworkStateMachineTest : public ::testing::Test
{
protected:
    FakeClocks m_clocks;
    NetworkStateMachine m_machine;

    // Seconds until the running time-out fires (rounded), -1 without one.
    int timeoutSeconds() const
    {
        const qint64 ms = m_machine.remainingTimeoutMs();
        return ms < 0 ? -1 : int((ms + 500) / 1000);
    }
};

TEST_F(NetworkStateMachineTest, TimeoutsPerState)
{
    struct Case
    {
        NetworkState::Value state;
        int seconds;
    };
    const Case cases[] = {
        {NetworkState::Connecting, 15}, {NetworkState::Authenticating, 20}, {NetworkState::LoggedIn, -1},
        {NetworkState::LoggingOut, 5},  {NetworkState::Offline, -1},        {NetworkState::ServerUnreachable, 1},
    };
    for (const Case &c : cases) {
        m_machine.setState(c.state);
        EXPECT_EQ(timeoutSeconds(), c.seconds) << NetworkState(c.state).name().toStdString();
    }
}

TEST_F(NetworkStateMachineTest, SameStateNeitherSignalsNorRestartsTheTimeout)
{
    int changed = 0;
    QObject::connect(&m_machine, &NetworkStateMachine::changed, [&] { ++changed; });
    m_machine.setState(NetworkState::Connecting);
    EXPECT_EQ(changed, 1);
    m_clocks.advance(10000);
    m_machine.setState(NetworkState::Connecting);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(timeoutSeconds(), 5);
    m_clocks.advance(5000);
    EXPECT_EQ(m_machine.state(), NetworkState::ServerUnreachable);
    EXPECT_EQ(m_machine.previousState(), NetworkState::Connecting);
}

TEST_F(NetworkStateMachineTest, SixFailedAttemptsBackOffThenLoginResets)
{
    QList<int> unreachableSeconds;
    m_machine.setState(NetworkState::Connecting);
    for (int attempt = 0; attempt < 6; ++attempt) {
        m_clocks.advance(15000);
        ASSERT_EQ(m_machine.state(), NetworkState::ServerUnreachable);
        unreachableSeconds.append(timeoutSeconds());
        m_clocks.advance(qint64(unreachableSeconds.last()) * 1000);
        ASSERT_EQ(m_machine.state(), NetworkState::Connecting);
    }
    EXPECT_EQ(unreachableSeconds, (QList<int>{1, 2, 3, 5, 10, 10}));

    // Offline and a fresh Connecting do not reset the back-off; a login does.
    m_machine.setState(NetworkState::Offline);
    m_machine.setState(NetworkState::ServerUnreachable);
    EXPECT_EQ(timeoutSeconds(), 10);
    m_machine.setState(NetworkState::LoggedIn);
    m_machine.setState(NetworkState::ServerUnreachable);
    EXPECT_EQ(timeoutSeconds(), 1);
}

TEST_F(NetworkStateMachineTest, LoggingOutEndsOfflineAfterFiveSeconds)
{
    m_machine.setState(NetworkState::LoggedIn);
    m_machine.setState(NetworkState::LoggingOut);
    m_clocks.advance(4900);
    EXPECT_EQ(m_machine.state(), NetworkState::LoggingOut);
    m_clocks.advance(100);
    EXPECT_EQ(m_machine.state(), NetworkState::Offline);
}

TEST_F(NetworkStateMachineTest, StrayTimeoutInStatesWithoutOne)
{
    testkit::LogCapture log;
    m_machine.setState(NetworkState::LoggedIn);
    m_machine.onStateTimeout();
    EXPECT_EQ(m_machine.state(), NetworkState::LoggedIn);
    EXPECT_TRUE(log.contains(QStringLiteral("Must never enter here")));
}

TEST(ReachabilityWatcherTest, LocalAddresses)
{
    struct Case
    {
        const char *host;
        bool isLocal;
    };
    const Case cases[] = {
        {"192.168.1.10", true}, {"10.1.2.3", true},  {"172.16.0.1", true},   {"172.31.255.255", true},
        {"172.32.0.1", false},  {"127.0.0.1", true}, {"169.254.3.4", true},  {"::1", true},
        {"fe80::1", true},      {"fd12::1", true},   {"8.8.8.8", false},     {"2001:db8::1", false},
        {"chat.example.org", false}, {"", false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(network_impl::NetworkReachabilityWatcher::isLocalAddress(QHostAddress(QString::fromLatin1(c.host))),
                  c.isLocal)
            << c.host;
    }
}

TEST(ReachabilityWatcherTest, ThresholdDependsOnTheConfiguredHost)
{
    network_test::TestNetworkNeeds needs;
    needs.setServer(HostPort(QStringLiteral("192.168.1.10"), 7777));
    network_impl::NetworkReachabilityWatcher watcher(&needs);
    int changed = 0;
    QObject::connect(&watcher, &network_impl::NetworkReachabilityWatcher::networkReachabilityChanged,
                     [&] { ++changed; });

    watcher.onNetworkReachabilityChanged(Reachability::Disconnected);
    EXPECT_FALSE(watcher.isOnline());
    const int afterDisconnect = changed;
    watcher.onNetworkReachabilityChanged(Reachability::Local);
    EXPECT_TRUE(watcher.isOnline());
    // Local, Site and Online are one side of the threshold for a private server.
    watcher.onNetworkReachabilityChanged(Reachability::Site);
    watcher.onNetworkReachabilityChanged(Reachability::Online);
    EXPECT_EQ(changed, afterDisconnect + 1);

    needs.setServer(HostPort(QStringLiteral("chat.example.org"), 7777));
    watcher.onNetworkReachabilityChanged(Reachability::Site);
    EXPECT_FALSE(watcher.isOnline());
    watcher.onNetworkReachabilityChanged(Reachability::Online);
    EXPECT_TRUE(watcher.isOnline());
    watcher.onNetworkReachabilityChanged(Reachability::Disconnected);
    EXPECT_FALSE(watcher.isOnline());
    // Unknown counts as online again.
    const int beforeUnknown = changed;
    watcher.onNetworkReachabilityChanged(Reachability::Unknown);
    EXPECT_TRUE(watcher.isOnline());
    EXPECT_EQ(changed, beforeUnknown + 1);
}

TEST(DuplicateRequestDetectorTest, SameArgumentsWithinTwoSeconds)
{
    FakeClocks clocks;
    network_impl::DuplicateRequestDetector detector;
    using client_server_protocol::ClearChatHistoryRequest;
    EXPECT_FALSE(detector.checkForDuplication(ClearChatHistoryRequest(1, 42, 100)));
    // Only the request id differs.
    clocks.advance(1500);
    EXPECT_TRUE(detector.checkForDuplication(ClearChatHistoryRequest(2, 42, 100)));
    // The window restarted with the second one.
    clocks.advance(1500);
    EXPECT_TRUE(detector.checkForDuplication(ClearChatHistoryRequest(3, 42, 100)));
    EXPECT_FALSE(detector.checkForDuplication(ClearChatHistoryRequest(4, 43, 100)));
    clocks.advance(2000);
    EXPECT_FALSE(detector.checkForDuplication(ClearChatHistoryRequest(5, 43, 100)));
}

TEST(OrderedSetTest, KeepsFirstPlaces)
{
    QList<int> values{3, 1, 3, 2, 1, 4};
    EXPECT_EQ(OrderedSet<int>::removeDuplicates(&values), 2);
    EXPECT_EQ(values, (QList<int>{3, 1, 2, 4}));
}
