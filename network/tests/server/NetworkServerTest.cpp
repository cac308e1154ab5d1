/*
 * Drives a real client network through login, logout, a refused password, a dropped connection and
 * the UDP channel, and checks what it reports. Each test gets its own fixture with a running
 * server, builds one network from it, connects its signal handlers and calls login(). Results
 * arrive through the Qt event loop, so the tests poll a condition with waitUntil before checking
 * values that depend on it.
 */
#include "Network.h"

#include "handshake_login_logout/LoginResponse.h"

#include "../fixtures/QStringPrinter.h"
#include "../fixtures/TestNetworkNeeds.h"

#include "testkit/EventLoopWait.h"
#include "testkit/ServerFixture.h"

#include <gtest/gtest.h>

#include <memory>

using namespace client_server_protocol;

// The network against the real local server, in-process on loopback TLS with the demo
// organisation; the server's CA is trusted through the user's CA folder.
class NetworkServerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here makes GoogleTest skip the test body, so no test tries to log in to
        // a server that did not start.
        ASSERT_TRUE(m_server.isRunning()) << m_server.errorText().toStdString();
    }

    // The network gets a plain pointer to m_needs and the handler captures this, so the returned
    // network must be destroyed before the fixture. Holding it as a local in the test body ensures
    // that.
    std::unique_ptr<Network> makeNetwork(const QString &userName, const QString &password)
    {
        m_needs.setServer(HostPort(m_server.host(), m_server.port()), userName, password);
        std::unique_ptr<Network> network(Network::createImpl(&m_needs, nullptr));
        QObject::connect(network.get(), &Network::networkMessage, [this](const NetworkMessage &message) {
            // The static_cast is unchecked, so the type test must come first.
            if (message.type() == NetworkMessageType::LoginResponse)
                m_loginStatus = static_cast<const LoginResponse &>(message).status().name();
        });
        return network;
    }

    testkit::ServerFixture m_server;
    network_test::TestNetworkNeeds m_needs;
    QString m_loginStatus;
};

TEST_F(NetworkServerTest, DemoUserLogsInAndOut)
{
    std::unique_ptr<Network> network = makeNetwork(QStringLiteral("alice"), m_server.password());
    int loginChanges = 0;
    QObject::connect(network.get(), &Network::loginStatusChanged, [&](bool) { ++loginChanges; });
    network->login();
    ASSERT_TRUE(testkit::waitUntil([&] { return network->isLoggedIn(); })) << network->networkState().name().toStdString();
    EXPECT_EQ(m_loginStatus, QStringLiteral("Success"));
    EXPECT_GT(network->myUserId(), 0);
    EXPECT_FALSE(network->userSessionId().isEmpty());
    EXPECT_FALSE(network->serverInfo().isNull());
    EXPECT_TRUE(network->serverInfo().isProtocolSupported(21));
    EXPECT_FALSE(network->serverInfo().serverId().isEmpty());
    EXPECT_TRUE(network->lastTcpConnectionErrors().isEmpty());
    EXPECT_EQ(loginChanges, 1);
    ASSERT_TRUE(testkit::waitUntil([&] { return m_server.loggedInConnectionCount() == 1; }));

    // The server closes after the logout request; the network does not wait 5 s.
    network->logout();
    // The 4000 ms limit is below the 5 s wait, so a network that sat out that wait would fail
    // here.
    ASSERT_TRUE(testkit::waitUntil([&] { return network->networkState() == NetworkState::Offline; }, 4000));
    EXPECT_EQ(loginChanges, 2);
    EXPECT_TRUE(network->userSessionId().isEmpty());
}

TEST_F(NetworkServerTest, WrongPasswordStaysOffline)
{
    std::unique_ptr<Network> network = makeNetwork(QStringLiteral("alice"), QStringLiteral("not-the-password"));
    network->login();
    // The status starts empty and is filled only by a login response, so this waits for the
    // server's answer.
    ASSERT_TRUE(testkit::waitUntil([&] { return !m_loginStatus.isEmpty(); }));
    EXPECT_EQ(m_loginStatus, QStringLiteral("InvalidPasswordError"));
    EXPECT_EQ(network->networkState(), NetworkState::Offline);
    EXPECT_EQ(network->myUserId(), -1);
    EXPECT_TRUE(network->showLoginDialogIfNeeded());
}

TEST_F(NetworkServerTest, LostConnectionLogsInAgain)
{
    std::unique_ptr<Network> network = makeNetwork(QStringLiteral("bob"), m_server.password());
    network->login();
    ASSERT_TRUE(testkit::waitUntil([&] { return network->isLoggedIn(); }));
    // Counting starts after the first login, so 2 means one loss and one new login. Checking
    // isLoggedIn() alone could pass before the client notices the drop.
    int loginChanges = 0;
    QObject::connect(network.get(), &Network::loginStatusChanged, [&](bool) { ++loginChanges; });
    // The server gives the connection up as idle; a lost login is retried at once.
    m_server.clock().advance(30000);
    // The clock must move first, or the connection would not yet count as idle.
    m_server.dropIdleConnections();
    ASSERT_TRUE(testkit::waitUntil([&] { return loginChanges == 2 && network->isLoggedIn(); }));
}

TEST_F(NetworkServerTest, UdpChannelComesAliveAfterTheLogin)
{
    std::unique_ptr<Network> network = makeNetwork(QStringLiteral("carol"), m_server.password());
    // Connected before login() so that no early change is missed.
    QList<bool> aliveness;
    QObject::connect(network.get(), &Network::udpConnectionAlivenessChanged,
                     [&](bool isAlive) { aliveness.append(isAlive); });
    network->login();
    ASSERT_TRUE(testkit::waitUntil([&] { return network->isLoggedIn(); }));
    // The key came in the server's event, the session from the login.
    ASSERT_TRUE(testkit::waitUntil([&] { return network->isUdpConnectionAlive(); }));
    EXPECT_TRUE(aliveness.contains(true));

    network->logout();
    ASSERT_TRUE(testkit::waitUntil([&] { return network->networkState() == NetworkState::Offline; }));
    EXPECT_FALSE(network->isUdpConnectionAlive());
}
