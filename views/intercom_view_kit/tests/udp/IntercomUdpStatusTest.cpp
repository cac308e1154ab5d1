// The UDP status of the intercom tool bar: the status for every state of the network, and
// the button and its popup over a real profile against the real server.
#include "impl/IntercomUDPConnectionButton.h"
#include "impl/IntercomUDPConnectionButtonStyle.h"
#include "impl/IntercomUDPConnectionPopup.h"
#include "impl/IntercomUDPConnectionStatus.h"

#include "Network.h"
#include "NetworkState.h"
#include "ServerInfo.h"
#include "core/NetworkMessageType.h"
#include "glyphs/Glyphs.h"
#include "palette/MPalette.h"
#include "widgets/label/MLabel.h"

#include "testkit/TestCertificates.h"
#include "testkit/TlsPeer.h"

#include "../fixtures/IntercomFixture.h"

#include <QSslConfiguration>

namespace {

using namespace intercom_view_kit_impl;
using client_server_protocol::NetworkMessageType;

// The three facts the status reads, as a network would report them.
class StatusNetwork : public Network
{
public:
    // Public so that each case can set them directly; the overrides below hand them back
    // unchanged.
    bool loggedIn = false;
    bool alive = false;
    ServerInfo info;

    // Apart from the three facts, the overrides give inert answers: empty values, false, -1 or
    // null, and the send methods drop what they get.
    HostPort serverHostPort() const override { return HostPort(); }
    const NetworkState &networkState() const override { return m_state; }
    const ServerInfo &serverInfo() const override { return info; }
    bool isLoggedIn() const override { return loggedIn; }
    void login() override {}
    void logout() override {}
    void onApplicationStateChanged(Qt::ApplicationState) override {}
    bool showLoginDialogIfNeeded() override { return false; }
    qint64 myUserId() const override { return -1; }
    const QByteArray &userSessionId() const override { return m_bytes; }
    bool isCloudModeEnabled() const override { return false; }
    UdpActiveObject *createUdpActiveObject(QObject *) override { return nullptr; }
    bool isUdpConnectionAlive() const override { return alive; }
    RequestWatcher *sendUserTriggeredRequest(const client_server_protocol::Request &, QObject *) override
    {
        return nullptr;
    }
    RequestWatcher *sendUserWrittenRequest(const client_server_protocol::Request &, QObject *) override
    {
        return nullptr;
    }
    RequestWatcher *sendSystemTriggeredRequest(const client_server_protocol::Request &) override { return nullptr; }
    void sendToServer(const client_server_protocol::NetworkMessage &) override {}
    const QList<TcpConnectionError> &lastTcpConnectionErrors() const override { return m_errors; }

private:
    // Kept as members because the overrides return references, which must stay valid after the
    // call.
    NetworkState m_state;
    QByteArray m_bytes;
    QList<TcpConnectionError> m_errors;
};

TEST(IntercomUdpStatus, StatusForEveryStateOfTheNetwork)
{
    // Every case runs against both palettes, because the expected grey and red differ between
    // light and dark.
    MPalette light;
    light.setLightColors(QColor(0x80, 0x80, 0x80));
    MPalette dark;
    dark.setDarkColors(QColor(0x80, 0x80, 0x80));
    const ServerInfo withPing(1, 1, "id", FlatSet<short>(QList<short>{short(NetworkMessageType::UdpPingRequest)}));
    const ServerInfo withoutPing(1, 1, "id", FlatSet<short>(QList<short>{1, 2, 3}));
    // Guards the test data: if the ping's number were 1, 2 or 3, the cases built on this server
    // would not show a missing ping at all.
    ASSERT_FALSE(withoutPing.isNetworkMessageTypeSupportedByServer(NetworkMessageType::UdpPingRequest));
    // The expected outcome of a case. Offline and Unsupported share the grey colour and the title,
    // so only the description tells them apart.
    enum Kind { Hidden, Offline, Problem, Unsupported };
    struct Case
    {
        const char *name;
        bool loggedIn;
        const ServerInfo *info;
        bool alive;
        Kind kind;
    };
    // The mixed cases fix the order of precedence. Being logged out wins over an alive flag left
    // at true, and a server without the ping is reported as unsupported even when the alive flag
    // is true, since that flag cannot be confirmed there.
    const Case cases[] = {
        {"alive", true, &withPing, true, Hidden},
        {"channel cut", true, &withPing, false, Problem},
        {"offline", false, &withPing, false, Offline},
        {"offline with a stale alive flag", false, &withPing, true, Offline},
        {"no ping on the server", true, &withoutPing, false, Unsupported},
        {"no ping on the server though data flows", true, &withoutPing, true, Unsupported},
    };
    for (const MPalette *palette : {&light, &dark}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.name) + (palette->isDark() ? " dark" : " light"));
            // A fresh network for each case, so nothing carries over from the one before.
            StatusNetwork network;
            network.loggedIn = c.loggedIn;
            network.info = *c.info;
            network.alive = c.alive;
            // Hidden is the one outcome that needs no attention; grey states count as needing it
            // just as the red one does.
            EXPECT_EQ(IntercomUDPConnectionStatus::needsAttention(&network), c.kind != Hidden);
            const IntercomUDPConnectionStatus status = IntercomUDPConnectionStatus::current(&network, palette);
            // QColor built from a plain RGB number ignores the alpha bits and is opaque, so these
            // compare equal to opaque status colours only.
            const QColor grey(palette->isDark() ? 0x636366 : 0xAEAEB2);
            const QColor red(palette->isDark() ? 0xFF453A : 0xFF3B30);
            switch (c.kind) {
            case Hidden:
                // Nothing to report is expressed as an invalid colour with an empty title.
                EXPECT_FALSE(status.color.isValid());
                EXPECT_TRUE(status.title.isEmpty());
                break;
            case Offline:
                EXPECT_EQ(status.color, grey);
                EXPECT_EQ(status.title, QStringLiteral("No data"));
                EXPECT_EQ(status.icon, Glyphs::questionCircle());
                EXPECT_EQ(status.description,
                          QStringLiteral("UDP status is unknown: there is no connection to the server."));
                break;
            case Problem:
                EXPECT_EQ(status.color, red);
                EXPECT_EQ(status.title, QStringLiteral("Connection problem"));
                EXPECT_EQ(status.icon, Glyphs::circleExclamation());
                EXPECT_EQ(status.description, QStringLiteral("The UDP connection to the server is not confirmed. "
                                                             "Audio and video may be interrupted."));
                break;
            case Unsupported:
                EXPECT_EQ(status.color, grey);
                EXPECT_EQ(status.title, QStringLiteral("No data"));
                EXPECT_EQ(status.description,
                          QStringLiteral("The server does not support checking UDP connection status."));
                break;
            }
        }
    }
}

TEST(IntercomUdpStatus, ButtonStyleColours)
{
    QWidget host;
    MButton button(&host);
    IntercomUDPConnectionButtonStyle style;
    int changes = 0;
    // Counts the change signals, to show that setting the same colour a second time emits nothing:
    // two calls, one change.
    QObject::connect(&style, &MButtonStyleBase::changed, [&] { ++changes; });
    const QColor red(0xFF, 0x3B, 0x30);
    style.setColor(red);
    style.setColor(red);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(style.iconColor(&button), red);
    EXPECT_EQ(style.textColor(&button), red);
    // The tolerance leaves room for alpha rounded to 8 bits: 0.72 becomes 184/255, about 0.7216.
    EXPECT_NEAR(style.borderColor(&button).alphaF(), 0.72, 0.005);
    EXPECT_NEAR(style.bgColor(&button).alphaF(), 0.14, 0.005);
    // Sets the hover attribute by hand, so the test does not depend on where the mouse pointer is.
    button.setAttribute(Qt::WA_UnderMouse, true);
    EXPECT_NEAR(style.bgColor(&button).alphaF(), 0.23, 0.005);
    // The button is still marked as hovered here, so 0.30 rather than 0.23 shows that pressed wins
    // over hovered.
    button.setDown(true);
    EXPECT_NEAR(style.bgColor(&button).alphaF(), 0.30, 0.005);
    // rgb() leaves out the alpha, so this checks that the states change only the opacity and not
    // the hue.
    EXPECT_EQ(style.bgColor(&button).rgb(), red.rgb());
    EXPECT_EQ(style.iconSizeInDip(), QSize(20, 20));
    EXPECT_EQ(style.paddingInDip(), QMargins(3, 3, 3, 3));
    EXPECT_EQ(style.borderWidthInDip(), 1.0);
}

// Gives the test its own suite name; context() and the clock come from the shared fixture.
class IntercomUdpButtonTest : public intercom_test::IntercomFixture
{
};

TEST_F(IntercomUdpButtonTest, HiddenWhileAliveShownWhenOffline)
{
    Network *network = context()->network();
    // The voice engine's handle on the channel, which keeps it pinged.
    QObject holder;
    ASSERT_NE(network->createUdpActiveObject(&holder), nullptr);
    // Declared before the button so that the button is destroyed first and leaves its parent,
    // which then does not delete it a second time.
    QWidget bar;
    IntercomUDPConnectionButton button(context(), &bar);
    // isVisible() is true only when the parents are visible too, so without this the checks below
    // could not tell a shown button from a hidden one.
    bar.show();
    EXPECT_EQ(button.objectName(), QStringLiteral("intercomConnectionButton"));
    // The channel's watcher judges the traffic on the green timers' clock.
    ASSERT_TRUE(testkit::waitUntil([&] {
        // Each poll steps the clock before asking, so that time-driven checks move on while the
        // test waits.
        clock->advance(500);
        return network->isUdpConnectionAlive();
    }));
    EXPECT_FALSE(button.isVisible());
    // A click while the channel works shows nothing.
    ASSERT_FALSE(IntercomUDPConnectionStatus::needsAttention(network))
        << network->isLoggedIn() << network->isUdpConnectionAlive()
        << network->serverInfo().isNetworkMessageTypeSupportedByServer(NetworkMessageType::UdpPingRequest);
    // Calls the click's handler directly, since a hidden button cannot be clicked by a user.
    button.showConnectionInfo();
    EXPECT_EQ(button.popup(), nullptr);

    // Logging out takes effect later, hence the wait. The button is then checked without a further
    // wait, so it must have followed the network by that time.
    network->logout();
    ASSERT_TRUE(testkit::waitUntil([&] { return !network->isLoggedIn(); }));
    ASSERT_TRUE(button.isVisible());
    // The palette is looked up through the button, so the expected grey holds for whichever theme
    // is in force.
    const MPalette *palette = MPalette::instance(&button);
    EXPECT_EQ(button.udpStyle()->color(), palette->neutral2());
    EXPECT_EQ(button.toolTip(), QStringLiteral("UDP connection: No data"));
    EXPECT_EQ(button.accessibleDescription(),
              QStringLiteral("UDP status is unknown: there is no connection to the server."));

    button.showConnectionInfo();
    ASSERT_NE(button.popup(), nullptr);
    // This raw pointer is good only until the next click, which closes the popup.
    IntercomUDPConnectionPopup *popup = button.popup();
    EXPECT_EQ(popup->objectName(), QStringLiteral("intercomConnectionPopup"));
    EXPECT_EQ(popup->titleLabel()->text(), QStringLiteral("No data"));
    EXPECT_EQ(popup->descriptionLabel()->text(),
              QStringLiteral("UDP status is unknown: there is no connection to the server."));
    // A second click closes it.
    button.showConnectionInfo();
    EXPECT_EQ(button.popup(), nullptr);
    // Lets the event loop finish what closing the popup may have left queued before another one is
    // opened.
    testkit::processEventsFor(10);

    // Back online with a live channel: an open popup closes and the button hides.
    button.showConnectionInfo();
    // A QPointer turns null when its object is destroyed, so the wait further down proves that the
    // popup was deleted and not merely hidden.
    QPointer<IntercomUDPConnectionPopup> open = button.popup();
    ASSERT_FALSE(open.isNull());
    network->login();
    ASSERT_TRUE(testkit::waitUntil([&] {
        clock->advance(500);
        // Both facts are needed: logged in without a confirmed channel is still a problem state,
        // in which the button stays.
        return network->isLoggedIn() && network->isUdpConnectionAlive();
    }));
    ASSERT_TRUE(testkit::waitUntil([&] { return open.isNull(); }));
    EXPECT_FALSE(button.isVisible());
}

} // namespace

namespace {

// A server whose handshake does not list the UDP ping: the button stays, in grey, even
// though the login works.
class IntercomUdpWithoutPingTest : public testkit::ConfigFixture
{
protected:
    void SetUp() override
    {
        // The base comes first here and last in TearDown, because the profile is built on its
        // config().
        ConfigFixture::SetUp();
        const testkit::TestCertificates &certificates = testkit::TestCertificates::instance();
        ASSERT_TRUE(certificates.isValid()) << certificates.errorText().toStdString();
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        // The default TLS configuration is shared by the whole process, so the test authority is
        // added only if an earlier test has not done so. It must be in place before the profile
        // opens its connection.
        if (!configuration.caCertificates().contains(certificates.caCertificate())) {
            configuration.addCaCertificate(certificates.caCertificate());
            QSslConfiguration::setDefaultConfiguration(configuration);
        }
        peer = std::make_unique<testkit::TlsPeer>(certificates.localhost());
        // With the full list switched off, the handshake offers the three types set on the next
        // line, and the ping is not among them.
        peer->script().useAllTypes = false;
        peer->script().serverTypes = FlatSet<short>(QList<short>{1, 2, 3});
        // The peer has to listen before the test body asks it for its address.
        ASSERT_TRUE(peer->listen());
    }

    void TearDown() override
    {
        // The client goes before the server it is connected to, and both go before the base is
        // torn down.
        profile.reset();
        peer.reset();
        ConfigFixture::TearDown();
    }

    std::unique_ptr<testkit::TlsPeer> peer;
    // Created in the test body rather than in SetUp, once the peer can give its address.
    std::unique_ptr<testkit::ViewClientProfile> profile;
};

TEST_F(IntercomUdpWithoutPingTest, ShownInGreyWhileLoggedIn)
{
    // Connects by the name localhost, to go with the localhost certificate that the peer was
    // given.
    profile = std::make_unique<testkit::ViewClientProfile>(peer->hostPort(QStringLiteral("localhost")),
                                                           QStringLiteral("alice"), config());
    QWidget bar;
    // The button and its bar are locals, so they are gone before TearDown releases the profile
    // whose context they use.
    IntercomUDPConnectionButton button(profile->viewContext(), &bar);
    bar.show();
    profile->network()->login();
    ASSERT_TRUE(testkit::waitUntil([&] { return profile->network()->isLoggedIn(); }));
    // Confirms the premise after login: the restricted list has reached the client, so the grey
    // below comes from the missing ping and not from being offline.
    EXPECT_FALSE(profile->network()->serverInfo().isNetworkMessageTypeSupportedByServer(
        NetworkMessageType::UdpPingRequest));
    EXPECT_TRUE(button.isVisible());
    EXPECT_EQ(button.udpStyle()->color(), MPalette::instance(&button)->neutral2());
    EXPECT_EQ(button.toolTip(), QStringLiteral("UDP connection: No data"));
    EXPECT_EQ(button.accessibleDescription(),
              QStringLiteral("The server does not support checking UDP connection status."));
}

} // namespace
