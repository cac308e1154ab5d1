/*
 * Shows a real status bar for test profiles and checks its geometry, its painted pixels and how
 * the indicators react to login. Most tests log in against, or are merely built on, a server
 * shared by the whole suite; the one without UDP scripts its own TLS peer. The bar depends on the
 * profile's view context, so tests that install one destroy it before their local profile goes
 * away.
 */
#include "StatusBar.h"
#include "impl/StatusBarImpl.h"
#include "impl/StatusBarWidget.h"

#include "Network.h"
#include "NetworkStateLabel.h"
#include "NetworkTrafficButton.h"
#include "UdpConnectionStateWidget.h"
#include "ViewContext.h"
#include "application_config/Config.h"
#include "palette/MPalette.h"

#include "testkit/ConfigFixture.h"
#include "testkit/EventLoopWait.h"
#include "testkit/ServerFixture.h"
#include "testkit/TestCertificates.h"
#include "testkit/TlsPeer.h"
#include "testkit/ViewClientProfile.h"

#include <QMainWindow>
#include <QSslConfiguration>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <memory>

using status_bar_impl::StatusBarImpl;
using status_bar_impl::StatusBarWidget;

namespace {

// Changes the default TLS configuration of the whole process, so it must run before the client
// connects. The contains() check keeps a second call from adding the certificate again. A failed
// ASSERT here leaves only this function, not the calling test.
void trustTestCa()
{
    const testkit::TestCertificates &certificates = testkit::TestCertificates::instance();
    ASSERT_TRUE(certificates.isValid()) << certificates.errorText().toStdString();
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    if (!configuration.caCertificates().contains(certificates.caCertificate())) {
        configuration.addCaCertificate(certificates.caCertificate());
        QSslConfiguration::setDefaultConfiguration(configuration);
    }
}

// Blends a translucent colour onto an opaque one, channel by channel. White with alpha 0x15 (21 of
// 255, about 0.08) over black gives about 21 in each channel.
QColor over(const QColor &top, const QColor &bottom)
{
    const double a = top.alphaF();
    return QColor::fromRgbF(top.redF() * a + bottom.redF() * (1 - a), top.greenF() * a + bottom.greenF() * (1 - a),
                            top.blueF() * a + bottom.blueF() * (1 - a));
}

// Allows a difference of 2 per channel, since blending in floating point and in the painter may
// round differently.
bool near(const QColor &a, const QColor &b)
{
    return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2 &&
           std::abs(a.blue() - b.blue()) <= 2;
}

// The server starts once for the suite, while configuration and bar are renewed for each test.
// SetUp stops a test early if the server isn't running.
class StatusBarTest : public testkit::ConfigFixture
{
protected:
    static void SetUpTestSuite() { s_server = new testkit::ServerFixture(); }
    static void TearDownTestSuite()
    {
        delete s_server;
        s_server = nullptr;
    }

    void SetUp() override
    {
        ConfigFixture::SetUp();
        ASSERT_TRUE(s_server->isRunning()) << s_server->errorText().toStdString();
    }

    void TearDown() override
    {
        // Order matters: the bar goes first, then work still in the global thread pool finishes,
        // and only then is the configuration taken down.
        m_bar.reset();
        QThreadPool::globalInstance()->waitForDone();
        ConfigFixture::TearDown();
    }

    // A shown status bar of the profile, 300 x 24 pixels (dip at 96 DPI).
    StatusBarImpl *install(testkit::ViewClientProfile &profile)
    {
        // Created without a parent, so m_bar is the sole owner.
        m_bar.reset(StatusBar::createImpl(profile.viewContext(), nullptr));
        m_bar->setFixedSize(300, 24);
        m_bar->show();
        EXPECT_TRUE(testkit::waitUntil([&] { return m_bar->isVisible() && m_bar->width() == 300; }));
        testkit::processEventsFor(5);
        // The cast holds because createImpl always builds a StatusBarImpl.
        return static_cast<StatusBarImpl *>(m_bar.get());
    }

    std::unique_ptr<StatusBar> m_bar;

    static testkit::ServerFixture *s_server;
};

testkit::ServerFixture *StatusBarTest::s_server = nullptr;

TEST_F(StatusBarTest, IndicatorsKeepClearOfTheRightEnd)
{
    testkit::ViewClientProfile alice(*s_server, QStringLiteral("alice"), config());
    StatusBarImpl *bar = install(alice);
    StatusBarWidget *row = bar->statusBarWidget();
    // 300 less the right gap of 16 leaves 284.
    EXPECT_EQ(row->geometry(), QRect(0, 0, 284, 24));

    NetworkStateLabel *label = row->networkStateLabel();
    UdpConnectionStateWidget *udp = row->udpConnectionStateWidget();
    NetworkTrafficButton *traffic = row->networkTrafficButton();
    EXPECT_EQ(label->text(), QStringLiteral("Offline"));
    EXPECT_EQ(label->x(), 4);
    EXPECT_FALSE(udp->isHidden());
    EXPECT_LT(label->geometry().right(), udp->x());
    EXPECT_LT(udp->geometry().right(), traffic->x());
    // QRect::right() is x + width - 1, so a button ending flush with the row of 284 reports 283.
    EXPECT_EQ(traffic->geometry().right(), 283);
    for (QWidget *item : {static_cast<QWidget *>(label), static_cast<QWidget *>(udp), static_cast<QWidget *>(traffic)}) {
        EXPECT_GE(item->y(), 2);
        // bottom() is inclusive too: 24 less the margin of 2 makes 21 the last row allowed.
        EXPECT_LE(item->geometry().bottom(), 24 - 2 - 1);
    }

    ASSERT_TRUE(alice.loginAndSync());
    EXPECT_EQ(label->text(), QStringLiteral("Is Logged In"));
    // alice is destroyed when this body ends, before TearDown runs, so the bar using her view
    // context must go now.
    m_bar.reset();
}

TEST_F(StatusBarTest, MainWindowTakesTheBar)
{
    testkit::ViewClientProfile alice(*s_server, QStringLiteral("alice"), config());
    // The main window is the parent and deletes the bar, so it must not go into m_bar as well.
    StatusBar *bar = StatusBar::createImpl(alice.viewContext(), alice.mainWindow());
    alice.mainWindow()->setStatusBar(bar);
    EXPECT_EQ(alice.mainWindow()->statusBar(), bar);
    EXPECT_EQ(bar->parentWidget(), alice.mainWindow());
}

TEST_F(StatusBarTest, PaintsItsBackgroundAndAOnePixelTopLine)
{
    testkit::ViewClientProfile alice(*s_server, QStringLiteral("alice"), config());
    StatusBarImpl *bar = install(alice);
    EXPECT_TRUE(bar->testAttribute(Qt::WA_OpaquePaintEvent));
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        MPalette *palette = MPalette::instance(bar);
        if (dark)
            palette->setDarkColors(palette->tone());
        else
            palette->setLightColors(palette->tone());
        // Black or white with alpha 0x15. fromRgba is needed to keep that alpha; fromRgb would
        // make the line opaque.
        const QColor line = QColor::fromRgba(dark ? 0x15FFFFFF : 0x15000000);
        // Grabbed anew in each round, after the palette has changed, so both colour sets are
        // really painted.
        const QImage image = bar->grab().toImage();
        // The right end, free of indicators, shows the bar's own painting.
        const int x = image.width() - 4;
        EXPECT_TRUE(near(image.pixelColor(x, 0), over(line, palette->bg(2)))) << image.pixelColor(x, 0).name().toStdString();
        EXPECT_TRUE(near(image.pixelColor(x, 1), palette->bg(2)));
        EXPECT_TRUE(near(image.pixelColor(x, image.height() - 1), palette->bg(2)));
    }
    m_bar.reset();
}

TEST_F(StatusBarTest, WithoutUdpTheTrafficButtonTakesItsPlace)
{
    trustTestCa();
    testkit::TlsPeer peer(testkit::TestCertificates::instance().localhost());
    ASSERT_TRUE(peer.listen());
    peer.script().useAllTypes = false;
    // Login requests are the only message type the peer lists, and after such a login the UDP
    // widget is expected to hide.
    peer.script().serverTypes = FlatSet<short>{short(client_server_protocol::NetworkMessageType::LoginRequest)};
    testkit::ViewClientProfile client(peer.hostPort(QStringLiteral("localhost")), QStringLiteral("alice"),
                                      QStringLiteral("secret"), config());
    StatusBarImpl *bar = install(client);
    UdpConnectionStateWidget *udp = bar->statusBarWidget()->udpConnectionStateWidget();
    NetworkTrafficButton *traffic = bar->statusBarWidget()->networkTrafficButton();
    // Taken before login, to show later that the button keeps its width and doesn't grow into the
    // freed space.
    const int trafficWidth = traffic->width();
    ASSERT_FALSE(udp->isHidden());

    ASSERT_TRUE(client.login());
    ASSERT_TRUE(testkit::waitUntil([&] { return client.network()->isLoggedIn(); }, 30000));
    ASSERT_TRUE(testkit::waitUntil([&] { return udp->isHidden(); }));
    // Hiding a widget only requests a new layout; the events must run before the geometry is read.
    testkit::processEventsFor(5);
    EXPECT_EQ(traffic->geometry().right(), 283);
    EXPECT_EQ(traffic->width(), trafficWidth);
    m_bar.reset();
}

} // namespace
