/*
 * Checks the small adapters between a profile's configuration and the network and controller, and
 * the two helpers that act around a login. The settings tests save a config section, let events
 * run and compare the number of signals with the values then read back. The login tests use a
 * network on the in-process server and look at its state or at the messages the server has
 * received. A signal or login that must not happen can only be checked by letting events run for a
 * while first.
 */
#include "NetworkFactory.h"
#include "impl/AutoLoginer.h"
#include "impl/ControllerNeedsImpl.h"
#include "impl/NetworkNeedsImpl.h"
#include "impl/VoIpDeviceTokenHandler.h"

#include "Network.h"
#include "config_sections/DiagnosticsConfig.h"
#include "config_sections/NetworkProxyConfig.h"
#include "core/NetworkMessageType.h"

#include "testkit/ShellFixture.h"

#include <QSignalSpy>

using namespace main_widget_impl;

namespace {

class NeedsTest : public testkit::ShellFixture
{
protected:
    // Starts from the stored section, so other proxy fields keep their values. A failed ASSERT
    // leaves only this helper: the failure is recorded, but the calling test goes on.
    static void saveProxy(Profile *profile, bool isEnabled, quint16 port)
    {
        NetworkProxyConfig proxy = NetworkProxyConfig::getFrom(profile);
        proxy.setProxyEnabled(isEnabled);
        proxy.setProxyServerHost(QStringLiteral("proxyhost"));
        proxy.setProxyServerPort(port);
        ASSERT_TRUE(proxy.saveTo(profile));
    }
};

TEST_F(NeedsTest, networkNeedsReadTheProfileAndAnnounceProxyChanges)
{
    Profile *profile = createLoginProfile(QStringLiteral("needs"), QStringLiteral("alice"));
    // Built once and kept for the whole test, so values that differ later show that it reads the
    // profile again.
    NetworkNeedsImpl needs(profile, nullptr);
    const UserLoginSettings login = needs.userLoginSettings();
    EXPECT_EQ(login.serverHostPort(), HostPort(server->host(), server->port()));
    EXPECT_EQ(login.userName(), QStringLiteral("alice"));
    EXPECT_EQ(login.password(), server->password());
    EXPECT_TRUE(needs.clientDeviceToken(QByteArray("server")).isEmpty());

    QSignalSpy changed(&needs, &NetworkNeeds::proxySettingsChanged);
    struct Step
    {
        bool isEnabled;
        quint16 port;
        int expectedSignals; // in total so far
        bool isProxy;
    };
    // The expected count is a running total: 1 after the first save, still 1 after saving the same
    // values again, 2 once the proxy is enabled. The first save also sets the host name.
    const QList<Step> steps = {
        {false, 1080, 1, false}, // disabled: a changed port is still announced, no proxy is used
        {false, 1080, 1, false}, // nothing changed
        {true, 1080, 2, true},
    };
    for (const Step &step : steps) {
        saveProxy(profile, step.isEnabled, step.port);
        testkit::processEventsFor(20);
        EXPECT_EQ(changed.size(), step.expectedSignals) << step.port;
        EXPECT_EQ(needs.proxySettings().isNull(), !step.isProxy);
    }

    // A new password is no proxy change.
    LoginConfig loginConfig = LoginConfig::getFrom(profile);
    loginConfig.setPassword(QStringLiteral("another"));
    ASSERT_TRUE(loginConfig.saveTo(profile));
    testkit::processEventsFor(20);
    // Still the total of 2 reached by the steps above.
    EXPECT_EQ(changed.size(), 2);
    EXPECT_EQ(needs.userLoginSettings().password(), QStringLiteral("another")) << "read anew";
}

TEST_F(NeedsTest, controllerNeedsAnnounceOnlyEchoFlagChanges)
{
    Profile *profile = createLoginProfile(QStringLiteral("echo"), QStringLiteral("alice"));
    ControllerNeedsImpl needs(nullptr, nullptr, profile, nullptr);
    QSignalSpy changed(&needs, &ControllerNeeds::userSessionSettingsChanged);
    using Setter = void (DiagnosticsConfig::*)(bool);
    // Each pass reads the stored section, turns on one more flag and saves it, so the flags add up
    // and all three are set after the loop.
    for (Setter setter : {&DiagnosticsConfig::setVoiceEchoEnabled, &DiagnosticsConfig::setScreenSharingEchoEnabled,
                          &DiagnosticsConfig::setVideoEchoEnabled}) {
        // Comparing with the count before the save demands exactly one more signal per flag.
        const int before = changed.size();
        DiagnosticsConfig diagnostics = DiagnosticsConfig::getFrom(ApplicationConfig::global());
        (diagnostics.*setter)(true);
        ASSERT_TRUE(diagnostics.saveTo(ApplicationConfig::global()));
        testkit::processEventsFor(20);
        EXPECT_EQ(changed.size(), before + 1);
    }
    const DiagnosticsConfig &stored = DiagnosticsConfig::getFrom(ApplicationConfig::global());
    EXPECT_EQ(needs.userSessionSettings(), UserSessionDiagnosticSettings(true, true, true));
    EXPECT_EQ(ControllerNeedsImpl::toUserSessionSettings(stored), UserSessionDiagnosticSettings(true, true, true));
}

TEST_F(NeedsTest, autoLoginRunsOnceOnALaterTurnAndOnlyWhenAllowedAndValid)
{
    struct Case
    {
        const char *name;
        bool isAutoLoginEnabled;
        QString password;
        bool expectLogin;
    };
    // Against the first case, the second changes only the switch and the third only the password,
    // so a failure points to one condition. The name also serves as the base for a profile of its
    // own.
    const QList<Case> cases = {
        {"allowed", true, QString(), true},
        {"disabled", false, QString(), false},
        {"empty-password", true, QStringLiteral(""), false},
    };
    for (const Case &c : cases) {
        Profile *profile = createLoginProfile(QString::fromLatin1(c.name), QStringLiteral("bob"), c.isAutoLoginEnabled,
                                              c.password);
        // Created without a parent, so the pointer owns it and each case ends with its network
        // destroyed.
        std::unique_ptr<Network> network(NetworkFactory::createNetwork(profile, nullptr));
        AutoLoginer::loginLater(profile, network.get());
        // No events have run since loginLater(), so the login must not have started inside the
        // call.
        EXPECT_EQ(network->networkState(), NetworkState::Offline) << c.name;
        if (c.expectLogin) {
            EXPECT_TRUE(testkit::waitUntil([&] { return network->isLoggedIn(); }, 20000)) << c.name;
        } else {
            testkit::processEventsFor(100);
            EXPECT_EQ(network->networkState(), NetworkState::Offline) << c.name;
        }
    }
}

TEST_F(NeedsTest, aDeviceTokenReachesTheServerAtOnceOrAtEveryLaterLogin)
{
    // Automatic login is off, so the test alone decides when a login happens.
    Profile *profile = createLoginProfile(QStringLiteral("token"), QStringLiteral("bob"), false);
    std::unique_ptr<Network> network(NetworkFactory::createNetwork(profile, nullptr));
    VoIpDeviceTokenHandler handler(network.get(), nullptr);
    // Counts over the server's whole run, so the expected numbers below go 1, 2, 3 and are not
    // reset by the logout.
    const auto sent = [&] {
        return server->receivedMessageCount(client_server_protocol::NetworkMessageType::SetVoIPDeviceTokenRequest);
    };

    // There is no connection yet, so the token can only be kept as pending until the login.
    handler.onVoIpDeviceTokenReceived(QStringLiteral("early"));
    EXPECT_EQ(handler.pendingToken(), QStringLiteral("early"));
    network->login();
    EXPECT_TRUE(testkit::waitUntil([&] { return sent() == 1; }, 20000)) << "sent right after the login";

    handler.onVoIpDeviceTokenReceived(QStringLiteral("while-logged-in"));
    EXPECT_TRUE(testkit::waitUntil([&] { return sent() == 2; }));
    // A token sent directly does not replace the pending one, which is why the next login sends
    // "early" again.
    EXPECT_EQ(handler.pendingToken(), QStringLiteral("early")) << "kept as it was";

    network->logout();
    // The second login must start from a finished logout.
    ASSERT_TRUE(testkit::waitUntil([&] { return network->networkState() == NetworkState::Offline; }));
    network->login();
    EXPECT_TRUE(testkit::waitUntil([&] { return sent() == 3; }, 20000)) << "the pending token again";
}

} // namespace
