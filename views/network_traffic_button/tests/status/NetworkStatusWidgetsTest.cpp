/*
 * Checks the graph drawing, the UDP icon, the state label and the status bar button. The drawing
 * tests build tasks directly and look at sizes, texts and single pixels, so they need neither a
 * server nor the thread pool. The widget tests log a client in to an in-process server, or to a
 * scripted peer that announces fewer message types, and then follow the widgets through the
 * connection's states. Since drawings and network signals arrive through the event loop, those
 * tests wait for a condition and process events before they look at the result.
 */
#include "NetworkStateLabel.h"
#include "NetworkTrafficButton.h"
#include "UdpConnectionStateWidget.h"
#include "impl/DrawNetworkTrafficGraphTask.h"
#include "impl/NetworkTrafficWidget.h"

#include "Network.h"
#include "ViewContext.h"
#include "application_config/Config.h"
#include "application_config/Profile.h"
#include "misc/NetworkTrafficStatistician.h"
#include "palette/MPalette.h"
#include "widgets/tool_widget/ToolWidget.h"
#include "widgets/tool_widget/ToolWidgetKey.h"

#include "testkit/ConfigFixture.h"
#include "testkit/EventLoopWait.h"
#include "testkit/LogCapture.h"
#include "testkit/ServerFixture.h"
#include "testkit/TestCertificates.h"
#include "testkit/ThreadPoolHold.h"
#include "testkit/TlsPeer.h"
#include "testkit/ViewClientProfile.h"
#include "testkit/WidgetClick.h"

#include <QMainWindow>
#include <QSignalSpy>
#include <QTimer>
#include <QSslConfiguration>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <memory>

using network_traffic_button_impl::DrawNetworkTrafficGraphTask;
using network_traffic_button_impl::NetworkTrafficWidget;

namespace {

using Layout = DrawNetworkTrafficGraphTask::GraphLayoutType;

const QColor LightBackground(0xF8, 0xF8, 0xF0);
const QColor LightGraph(0x80, 0xB0, 0x80);

// The default interval of 200 ms means five samples a second, which is the factor 5 in the
// expected rates below.
NetworkTrafficStats stats(const QList<qint64> &tcpSent, const QList<qint64> &tcpReceived = {},
                          const QList<qint64> &udpSent = {}, const QList<qint64> &udpReceived = {},
                          qint64 interval = 200)
{
    return NetworkTrafficStats(interval, 100, tcpSent, tcpReceived, udpSent, udpReceived);
}

// The expected colours for the widget's scheme.
QColor grey(const QWidget *w)
{
    // Written out here rather than read from the palette, so that a wrong palette role in the
    // widget makes the comparison fail.
    return MPalette::instance(w)->isDark() ? QColor(0x636366) : QColor(0xAEAEB2);
}
QColor green(const QWidget *w)
{
    return MPalette::instance(w)->isDark() ? QColor(0x30D158) : QColor(0x34C759);
}
QColor red(const QWidget *w)
{
    return MPalette::instance(w)->isDark() ? QColor(0xFF453A) : QColor(0xFF3B30);
}

// Covers both sides of each limit, and the tile size that follows from the layout.
TEST(TrafficGraphTest, LayoutFollowsTheAspectRatio)
{
    struct Case
    {
        QSize size;
        Layout layout;
        QSize timelineSize;
    };
    // 300x100 has the ratio 3.0 and is still a grid, while 301x100 is a row with tiles of 301 / 4
    // = 75 pixels. 99x100 falls just below 1 and becomes a column with tiles of 100 / 4 = 25
    // pixels in height.
    const QList<Case> cases{
        {QSize(120, 12), Layout::Row, QSize(30, 12)},       {QSize(320, 200), Layout::Grid, QSize(160, 100)},
        {QSize(100, 100), Layout::Grid, QSize(50, 50)},     {QSize(300, 100), Layout::Grid, QSize(150, 50)},
        {QSize(301, 100), Layout::Row, QSize(75, 100)},     {QSize(99, 100), Layout::Column, QSize(99, 25)},
        {QSize(40, 400), Layout::Column, QSize(40, 100)},
    };
    for (const Case &c : cases) {
        const DrawNetworkTrafficGraphTask task(stats({}), c.size, false);
        EXPECT_EQ(task.graphLayoutType(), c.layout) << c.size.width() << "x" << c.size.height();
        EXPECT_EQ(task.timelineImageSize(), c.timelineSize) << c.size.width() << "x" << c.size.height();
    }
}

// Only the colours chosen by the constructor are compared; nothing is drawn, so the size does not
// matter.
TEST(TrafficGraphTest, ColoursFollowTheScheme)
{
    const DrawNetworkTrafficGraphTask light(stats({}), QSize(10, 10), false);
    const DrawNetworkTrafficGraphTask dark(stats({}), QSize(10, 10), true);
    EXPECT_EQ(light.backgroundColor(), LightBackground);
    EXPECT_EQ(light.graphColor(), LightGraph);
    EXPECT_EQ(light.textColor(), QColor(0x404040));
    EXPECT_EQ(dark.backgroundColor(), QColor(0x203030));
    EXPECT_EQ(dark.graphColor(), QColor(0x306030));
    EXPECT_EQ(dark.textColor(), QColor(0xA0D040));
}

TEST(TrafficGraphTest, RatesAverageTheNewestTenSamplesPerSecond)
{
    struct Case
    {
        QList<qint64> timeline;
        qint64 interval;
        QString text;
    };
    // The two oldest of twelve samples are huge. If they entered the average, the result would be
    // far above 1024 * 5 = 5120 bytes, which is the expected 5.00KB.
    QList<qint64> twelve(12, 1024);
    twelve[0] = 1'000'000;
    twelve[1] = 1'000'000;
    // The pair 1 and 2 pins the whole-number average: 3 / 2 gives 1, times 5 is 5, not 7. At an
    // interval of 1000 ms the average is already the rate.
    const QList<Case> cases{
        {{}, 200, QStringLiteral("0Bps")},
        {{100, 100, 100}, 200, QStringLiteral("500Bps")},
        {{1, 2}, 200, QStringLiteral("5Bps")},
        {twelve, 200, QStringLiteral("5.00KBps")},
        {{100, 100}, 1000, QStringLiteral("100Bps")},
    };
    for (const Case &c : cases) {
        const DrawNetworkTrafficGraphTask task(stats({}, {}, {}, {}, c.interval), QSize(10, 10), false);
        EXPECT_EQ(task.bytesPerSecond(c.timeline), c.text) << c.text.toStdString();
    }
    // Set up before the call whose message it has to catch. An interval of zero must not divide:
    // the plain average of 300 is returned and the problem is logged.
    testkit::LogCapture log;
    const DrawNetworkTrafficGraphTask broken(stats({}, {}, {}, {}, 0), QSize(10, 10), false);
    EXPECT_EQ(broken.bytesPerSecond({300}), QStringLiteral("300Bps"));
    EXPECT_TRUE(log.containsSubstring(QStringLiteral("m_stats.intervalInMillis() == 0")));
    EXPECT_EQ(DrawNetworkTrafficGraphTask::maxInTimeline({}), 0);
    EXPECT_EQ(DrawNetworkTrafficGraphTask::maxInTimeline({3, 9, 2}), 9);
}

TEST(TrafficGraphTest, LabelFontNeverExceedsTwentyPixels)
{
    struct Case
    {
        int width;
        int pixels;
    };
    // 74 / 7 = 10.57 rounds up to 11 and 30 / 7 = 4.29 rounds down to 4. A width of 140 just
    // reaches the cap, and 1000 would give 143 without it.
    for (const Case &c : {Case{70, 10}, Case{74, 11}, Case{140, 20}, Case{1000, 20}, Case{30, 4}})
        EXPECT_EQ(DrawNetworkTrafficGraphTask::labelFontPixelSize(c.width), c.pixels) << c.width;
}

TEST(TrafficGraphTest, EmptyTimelinesDrawNoArea)
{
    // 400x100 has the ratio 4 and is a row, so each of the four tiles is 100 pixels wide and keeps
    // the full height.
    const DrawNetworkTrafficGraphTask task(stats({}), QSize(400, 100), false);
    const QList<QImage> images = task.drawTimelineImages();
    ASSERT_EQ(images.size(), 4);
    for (const QImage &image : images) {
        ASSERT_EQ(image.size(), QSize(100, 100));
        // Below the label every pixel is background.
        for (int y = 40; y < image.height(); y += 3) {
            for (int x = 0; x < image.width(); x += 3)
                ASSERT_EQ(image.pixelColor(x, y), LightBackground) << x << "," << y;
        }
    }
    // A list of zeros with a maximum of 0 must skip the area instead of dividing by zero. The
    // bottom right pixel is where an area would begin.
    const QImage zeros = task.drawTimelineImage({0, 0, 0}, 100, 0, QSize(100, 100), QStringLiteral("T"));
    EXPECT_EQ(zeros.pixelColor(99, 99), LightBackground);
}

TEST(TrafficGraphTest, AShortTimelineFillsFromTheRightAndEndsBeforeTheLeftEdge)
{
    // The task's own size plays no part here, because drawTimelineImage gets the tile size as an
    // argument.
    const DrawNetworkTrafficGraphTask task(stats({}), QSize(396, 100), false);
    // Fifty samples of a hundred possible, 99 pixels wide: one pixel per sample.
    const QImage image = task.drawTimelineImage(QList<qint64>(50, 100), 100, 100, QSize(99, 100), QString());
    // The step is 99 / (100 - 1) = 1 pixel, so the oldest of the fifty samples stands at x = 99 -
    // 49 = 50. Pixels 60 and 90 lie inside the area; 30 and 5 lie to the left of its end.
    EXPECT_EQ(image.pixelColor(90, 95), LightGraph);
    EXPECT_EQ(image.pixelColor(60, 95), LightGraph);
    EXPECT_EQ(image.pixelColor(30, 95), LightBackground);
    EXPECT_EQ(image.pixelColor(5, 95), LightBackground);

    // Half the scale fills half the height.
    const QImage half = task.drawTimelineImage(QList<qint64>(100, 50), 100, 100, QSize(99, 100), QString());
    // The top of the area is at y = 100 - 100 * 50 / 100 = 50, so y = 75 is filled and y = 25 is
    // not.
    EXPECT_EQ(half.pixelColor(50, 75), LightGraph);
    EXPECT_EQ(half.pixelColor(50, 25), LightBackground);
}

TEST(TrafficGraphTest, WholeGraphHasSeparatorsAndAFrame)
{
    // The ratio of 10 gives a row with tiles of 100 pixels, hence separators at 100, 200 and 300.
    // The samples are empty, so any graph colour found here comes from a line.
    const DrawNetworkTrafficGraphTask row(stats({}), QSize(400, 40), false);
    const QImage image = row.drawStatsGraphImage();
    ASSERT_EQ(image.size(), QSize(400, 40));
    for (int x : {100, 200, 300})
        EXPECT_EQ(image.pixelColor(x, 30), LightGraph) << x;
    EXPECT_EQ(image.pixelColor(150, 30), LightBackground);
    EXPECT_EQ(image.pixelColor(0, 20), LightGraph) << "frame";
    // The frame's right side is at W - 2 = 398, not on the last pixel column.
    EXPECT_EQ(image.pixelColor(398, 20), LightGraph) << "frame";

    const DrawNetworkTrafficGraphTask grid(stats({}), QSize(320, 200), false);
    const QImage gridImage = grid.drawStatsGraphImage();
    // The grid's lines cross at x = 160 and y = 100. The last point, at 250,150, is inside the
    // lower right tile and below its label, so it must be background.
    EXPECT_EQ(gridImage.pixelColor(160, 150), LightGraph);
    EXPECT_EQ(gridImage.pixelColor(250, 100), LightGraph);
    EXPECT_EQ(gridImage.pixelColor(250, 150), LightBackground);

    // A width of zero gives a null image, not an empty one that could be painted on.
    const DrawNetworkTrafficGraphTask none(stats({}), QSize(0, 40), false);
    EXPECT_TRUE(none.drawStatsGraphImage().isNull());
}

// Adds the test authority to the process-wide default TLS configuration, which sockets created
// later start from. It stays there for the tests that follow, so it is added only if it is not yet
// in the list. A failed assertion leaves just this helper, not the test that called it.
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

// The widgets over a profile of the in-process server.
class NetworkStatusTest : public testkit::ConfigFixture
{
protected:
    // One server serves the whole suite, while each test gets a client profile of its own.
    static void SetUpTestSuite() { s_server = new testkit::ServerFixture(); }
    static void TearDownTestSuite()
    {
        delete s_server;
        s_server = nullptr;
    }

    void SetUp() override
    {
        // The base class goes first because the profile below is built from its configuration.
        ConfigFixture::SetUp();
        ASSERT_TRUE(s_server->isRunning()) << s_server->errorText().toStdString();
        alice = std::make_unique<testkit::ViewClientProfile>(*s_server, QStringLiteral("alice"), config());
    }

    void TearDown() override
    {
        // The profile goes first, then the pool is drained so that no drawing outlives the test,
        // and the base class comes last because the profile used its configuration.
        alice.reset();
        QThreadPool::globalInstance()->waitForDone();
        ConfigFixture::TearDown();
    }

    static testkit::ServerFixture *s_server;
    std::unique_ptr<testkit::ViewClientProfile> alice;
};

testkit::ServerFixture *NetworkStatusTest::s_server = nullptr;

// Follows both widgets from offline through login to logout, with the icon grey, then green or
// red, then grey again.
TEST_F(NetworkStatusTest, StateLabelAndUdpIconFollowTheConnection)
{
    NetworkStateLabel label(alice->viewContext(), alice->mainWidget());
    UdpConnectionStateWidget udp(alice->viewContext(), alice->mainWidget());
    // Nothing has logged in yet, so these values come from the constructors alone.
    EXPECT_EQ(label.text(), QStringLiteral("Offline"));
    EXPECT_TRUE(label.isTextElidingEnabled());
    EXPECT_EQ(udp.iconColor(), grey(&udp));
    EXPECT_EQ(udp.toolTip(), QStringLiteral("Current status of UDP connection between client and server.\nGreen - Ok.\n"
                                            "Red - Data flow may be interrupted."));

    ASSERT_TRUE(alice->loginAndSync());
    EXPECT_EQ(label.text(), QStringLiteral("Is Logged In"));
    EXPECT_FALSE(udp.isHidden());
    // The real server answers UDP pings: the icon turns green once the channel is alive
    // and always shows the channel's current state.
    EXPECT_TRUE(testkit::waitUntil([&] { return alice->network()->isUdpConnectionAlive(); }, 30000));
    // Gives signals still in the queue a chance to reach the icon before its colour is read.
    testkit::processEventsFor(5);
    // The channel may change again after the wait, so the expected colour is taken from its state
    // now rather than fixed to green.
    EXPECT_EQ(udp.iconColor(), alice->network()->isUdpConnectionAlive() ? green(&udp) : red(&udp));

    alice->network()->logout();
    ASSERT_TRUE(testkit::waitUntil([&] { return !alice->network()->isLoggedIn(); }));
    testkit::processEventsFor(5);
    EXPECT_EQ(udp.iconColor(), grey(&udp)) << "grey while logged out, whatever UDP did before";
    // The server supports UDP pings, so the branch that hides the icon was never taken.
    EXPECT_FALSE(udp.isHidden());
}

TEST_F(NetworkStatusTest, UdpIconHidesForAServerWithoutUdpPings)
{
    // Needed before the client connects, since the peer's certificate is issued by the test
    // authority.
    trustTestCa();
    testkit::TlsPeer peer(testkit::TestCertificates::instance().localhost());
    ASSERT_TRUE(peer.listen());
    peer.script().useAllTypes = false;
    // The peer announces the login type and nothing else. The UDP ping is missing from the list,
    // which leads refresh to its last branch.
    peer.script().serverTypes = FlatSet<short>{short(client_server_protocol::NetworkMessageType::LoginRequest)};
    testkit::ViewClientProfile client(peer.hostPort(QStringLiteral("localhost")), QStringLiteral("alice"),
                                      QStringLiteral("secret"), config());
    UdpConnectionStateWidget udp(client.viewContext(), client.mainWidget());
    // Before the login the server's types are not considered, so the icon is grey but not hidden.
    EXPECT_FALSE(udp.isHidden());
    ASSERT_TRUE(client.login());
    ASSERT_TRUE(testkit::waitUntil([&] { return client.network()->isLoggedIn(); }, 30000));
    testkit::processEventsFor(5);
    EXPECT_TRUE(udp.isHidden());
    EXPECT_EQ(udp.iconColor(), grey(&udp));
    // The login state has not changed, so this takes the hiding branch once more; repeating it
    // must not bring the icon back.
    udp.refresh();
    EXPECT_TRUE(udp.isHidden()) << "it stays hidden";
}

// Counts finished images to show that a burst of samples causes two drawings, and that a graph
// without any area starts none.
TEST_F(NetworkStatusTest, GraphKeepsOneDrawingInFlightAndSkipsAnEmptySize)
{
    NetworkTrafficStatistician *statistician = alice->viewContext()->networkTrafficStatistician();
    // Only the samples the test announces: the statistician's own 200 ms tick would add
    // drawings of its own on a slow run.
    QTimer *tick = statistician->findChild<QTimer *>();
    ASSERT_NE(tick, nullptr);
    NetworkTrafficWidget graph(alice->viewContext(), nullptr);
    // Each new image emits this signal once, whether it comes from the pool or from a resize.
    QSignalSpy images(&graph, &NetworkTrafficWidget::graphImageChanged);
    graph.show();
    // Shown, the graph listens (which starts the tick) and draws the current statistics.
    EXPECT_TRUE(tick->isActive());
    // Stopped only after show, because it is the show event's connection that sets it going.
    tick->stop();
    // Draining the pool is not enough: the in-flight flag is cleared by a queued signal, so the
    // event loop has to run as well.
    ASSERT_TRUE(testkit::waitUntil([&] {
        QThreadPool::globalInstance()->waitForDone();
        return !graph.isDrawingInFlight();
    }));
    graph.resize(0, 0);
    testkit::processEventsFor(1);
    emit statistician->networkTrafficStatsChanged();
    // With no pixels to draw, the slot returns before it sets the flag.
    EXPECT_FALSE(graph.isDrawingInFlight());

    graph.resize(320, 200);
    testkit::processEventsFor(1);
    // Images up to here come from showing and resizing, so only later ones are counted.
    const int afterResize = images.count();
    EXPECT_FALSE(graph.graphImage().isNull()) << "a resize draws at once";
    {
        // No events are processed inside this block, so the first drawing cannot be reported as
        // done while the samples arrive. The first emit starts it; the other four only set the
        // waiting flag.
        testkit::ThreadPoolHold hold;
        for (int i = 0; i < 5; ++i)
            emit statistician->networkTrafficStatsChanged();
        EXPECT_TRUE(graph.isDrawingInFlight());
    }
    // The drawing in flight, then one for the samples that waited.
    ASSERT_TRUE(testkit::waitUntil([&] {
        QThreadPool::globalInstance()->waitForDone();
        return !graph.isDrawingInFlight();
    }));
    // The follow-up drawing starts inside the slot that receives the first one. A second round of
    // events and pool waiting also catches a surplus drawing, which would raise the count above 2.
    testkit::processEventsFor(20);
    QThreadPool::globalInstance()->waitForDone();
    testkit::processEventsFor(20);
    EXPECT_EQ(images.count() - afterResize, 2);
    EXPECT_EQ(graph.graphImage().size(), graph.graphPixelSize());
}

// Goes from the button's size and layout to its click, and checks that a second click reuses the
// window of the first.
TEST_F(NetworkStatusTest, TrafficButtonShowsTheGraphInOneRowAndOpensOneFullGraph)
{
    alice->mainWindow()->show();
    NetworkTrafficButton button(alice->viewContext(), alice->mainWidget());
    EXPECT_EQ(button.sizeHint(), QSize(120, 12));
    EXPECT_EQ(button.minimumSizeHint(), QSize(120, 12));
    // 120 / 12 = 10 is well above 3, so at its preferred size the button shows the four timelines
    // side by side.
    EXPECT_EQ(DrawNetworkTrafficGraphTask(stats({}), button.sizeHint(), false).graphLayoutType(), Layout::Row);
    button.resize(button.sizeHint());
    button.show();

    // Has to match the key built in popup: the class name and the profile name.
    const ToolWidgetKey key(QStringLiteral("NetworkTrafficWidget"), alice->profile()->profileName());
    testkit::leftClick(&button);
    ToolWidget *first = ToolWidget::find(key);
    ASSERT_NE(first, nullptr);
    auto *graph = qobject_cast<NetworkTrafficWidget *>(first->dialogWidget());
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->windowTitle(), alice->profile()->profileName() + QStringLiteral(" - Network Traffic"));
    EXPECT_EQ(graph->sizeHint(), QSize(320, 200));
    testkit::leftClick(&button);
    // Comparing the pointers shows that the second click found the existing tool widget under the
    // same key.
    EXPECT_EQ(ToolWidget::find(key), first) << "raised, not built again";
    // The graph holds a plain pointer to the view context, so it is deleted before TearDown
    // destroys the profile.
    delete first;
}

} // namespace
