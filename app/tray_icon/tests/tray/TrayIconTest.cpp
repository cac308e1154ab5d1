/*
 * Checks the tray icon in three layers. The drawing is tested as a plain function from a state to
 * an image, judged by single pixels and by the number of orange ones. The drawer is then run with
 * a summary the test sets and a clock it moves by hand, so blinking needs no real half seconds.
 * Last, the icon and its menu are tried with a real window. Redraws are deferred to the event
 * loop, so tests wait or process events before they look at a picture.
 */
#include "SystemTrayIcon.h"
#include "SystemTrayIconContextMenu.h"
#include "SystemTrayIconDrawer.h"
#include "TraySummary.h"

#include "application_config/Config.h"
#include "config_sections/GeneralConfig.h"

#include "testkit/ConfigFixture.h"
#include "testkit/EventLoopWait.h"
#include "testkit/ManualGreenTimerClock.h"
#include "testkit/StandInActions.h"

#include <QApplication>
#include <QMainWindow>
#include <QPainter>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace {

using State = SystemTrayIconDrawer::State;

const QColor Blue(0x20, 0x60, 0xE0);
// The same colour as the drawer's tag background; the two must change together, or the tag is no
// longer found.
const QColor Orange(235, 109, 0);

// A 32 x 32 logo: transparent, with an opaque blue square from (4, 4) to (27, 27).
QImage baseImage()
{
    // A new QImage has undefined pixels, so it is cleared before the square is painted.
    QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.fillRect(QRect(4, 4, 24, 24), Blue);
    return image;
}

// Alpha is compared as well, so a transparent pixel does not pass for an opaque one of the same
// colour.
bool near(const QColor &a, const QColor &b, int tolerance = 3)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance && std::abs(a.alpha() - b.alpha()) <= tolerance;
}

int countNear(const QImage &image, const QColor &color, int tolerance)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += near(image.pixelColor(x, y), color, tolerance);
    return count;
}

QColor pixel(const QImage &image, int x, int y)
{
    return image.convertToFormat(QImage::Format_ARGB32).pixelColor(x, y);
}

TEST(TrayIconDrawingTest, OnlineStatesTintAndTag)
{
    const QImage base = baseImage();
    // Red 255, green 128, blue 128 at half alpha over the blue, where the logo is opaque.
    const QColor tinted((255 + Blue.red()) / 2, (128 + Blue.green()) / 2, (128 + Blue.blue()) / 2);
    struct Case
    {
        const char *name;
        // The values stand for: any online, all online, talking, unread count, count shown,
        // counter. So {true, true, true, 0, true, 1} is talking in an odd phase.
        State state;
        // A pixel in the logo away from the dot and the tag, and one in the dot's corner.
        QColor logo;
        QColor corner;
        bool hasTag;
    };
    const QColor transparent(0, 0, 0, 0);
    const QColor gray(Qt::gray);
    // Any opaque grey: the filter's own lightness model decides the level.
    const QColor greyLogo;
    // Some rows differ in one value alone, such as the counter at 1 or 2 while talking, so a
    // failure points at the rule that broke.
    const QList<Case> cases{
        {"all online", {true, true, false, 0, true, 0}, Blue, transparent, false},
        {"some online", {true, false, false, 0, true, 0}, Blue, gray, false},
        {"none online", {false, false, false, 0, true, 0}, greyLogo, transparent, false},
        {"talking, odd phase", {true, true, true, 0, true, 1}, tinted, transparent, false},
        {"talking, even phase", {true, true, true, 0, true, 2}, Blue, transparent, false},
        {"unread, even phase", {true, true, false, 3, true, 0}, Blue, transparent, true},
        {"unread, odd phase", {true, true, false, 3, true, 1}, Blue, transparent, false},
        {"unread, not shown", {true, true, false, 3, false, 0}, Blue, transparent, false},
        {"unread while none online", {false, false, false, 3, true, 0}, greyLogo, transparent, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QImage image = SystemTrayIconDrawer::drawExtras(base, c.state).convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(image.size(), QSize(32, 32));
        // Pixel (26, 26) is inside the square, which ends at 27, and well outside the 10 pixel
        // dot.
        const QColor logo = image.pixelColor(26, 26);
        // An invalid colour marks the rows that accept any grey: three equal channels at full
        // alpha.
        if (!c.logo.isValid()) {
            EXPECT_TRUE(logo.red() == logo.green() && logo.green() == logo.blue() && logo.alpha() == 255)
                << logo.name(QColor::HexArgb).toStdString();
        } else if (!c.hasTag) {
            // The tint expected over (32, 96, 224) is (143, 112, 176); the tolerance of 4 takes up
            // the rounding of the blend.
            EXPECT_TRUE(near(logo, c.logo, 4)) << logo.name().toStdString();
        }
        // Pixel (1, 2) is in the transparent margin but within the dot. The wide tolerance allows
        // for the dot's smoothed edge.
        EXPECT_TRUE(near(image.pixelColor(1, 2), c.corner, 40)) << image.pixelColor(1, 2).name(QColor::HexArgb).toStdString();
        // The tag only shows over the logo's own pixels.
        EXPECT_EQ(image.pixelColor(31, 31).alpha(), 0);
        // Checked both ways: more than 20 orange pixels with a tag, at most 20 without.
        EXPECT_EQ(countNear(image, Orange, 12) > 20, c.hasTag);
    }
}

// Figures the test sets.
class FakeSummary : public TraySummary
{
public:
    int unreadTextMessagesCount() const override { return unread; }
    bool isOneOrMoreNetworksOnline() const override { return anyOnline; }
    bool isAllNetworksOnline() const override { return allOnline; }
    bool isTalkToAnyRoomEnabled() const override { return talking; }

    // All figures change before the one signal, so the drawer never reads a half-set summary. The
    // signal is sent even when nothing differs.
    void set(int u, bool any, bool all, bool talk)
    {
        unread = u;
        anyOnline = any;
        allOnline = all;
        talking = talk;
        emit updated();
    }

    // At these defaults a new drawer has no reason to blink.
    int unread = 0;
    bool anyOnline = true;
    bool allOnline = true;
    bool talking = false;
};

class TrayIconTest : public testkit::ConfigFixture
{
protected:
    void SetUp() override
    {
        ConfigFixture::SetUp();
        // Made before a test creates its drawer, as the tests advance the drawer's timer through
        // it.
        clock = std::make_unique<testkit::ManualGreenTimerClock>();
    }
    void TearDown() override
    {
        // The drawer goes first, while the clock and the configuration it listens to still exist.
        drawer.reset();
        clock.reset();
        ConfigFixture::TearDown();
    }

    void setBlink(bool blink)
    {
        GeneralConfig general = GeneralConfig::getFrom(config());
        general.m_isBlinkNumberOfUnreadMessagesOnSystemTrayIcon = blink;
        general.saveTo(config());
        // Gives the drawer time to hear of the change and to run its deferred redraw.
        testkit::processEventsFor(50);
    }

    bool tagShown() const
    {
        // Reads the finished icon at the size of the base image, so the pixel threshold means the
        // same as in the drawing test.
        const QImage image = drawer->icon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
        return countNear(image, Orange, 12) > 20;
    }

    std::unique_ptr<testkit::ManualGreenTimerClock> clock;
    FakeSummary summary;
    std::unique_ptr<SystemTrayIconDrawer> drawer;
};

TEST_F(TrayIconTest, UnreadCountBlinksEveryHalfSecondWhenAsked)
{
    drawer = std::make_unique<SystemTrayIconDrawer>(&summary, baseImage(), nullptr);
    EXPECT_FALSE(drawer->isAnimationTimerActive());
    summary.set(3, true, true, false);
    EXPECT_TRUE(drawer->isAnimationTimerActive());
    ASSERT_TRUE(testkit::waitUntil([&] { return tagShown(); }));

    // Made after the first redraw has been seen, so it counts from the first tick on.
    QSignalSpy updated(drawer.get(), &SystemTrayIconDrawer::iconUpdated);
    // One interval is one tick: the counter becomes 1, an odd phase, and the tag goes. The next
    // tick makes it 2 and the tag returns.
    clock->advance(SystemTrayIconDrawer::AnimationIntervalMs);
    ASSERT_TRUE(testkit::waitUntil([&] { return updated.size() >= 1; }));
    EXPECT_EQ(drawer->animationCounter(), 1);
    EXPECT_FALSE(tagShown());
    clock->advance(SystemTrayIconDrawer::AnimationIntervalMs);
    ASSERT_TRUE(testkit::waitUntil([&] { return updated.size() >= 2; }));
    EXPECT_TRUE(tagShown());

    // Blinking off: the tag stays.
    setBlink(false);
    // Checked before waiting for the tag, since the timer is stopped in the slot itself and only
    // the redraw comes later.
    EXPECT_FALSE(drawer->isAnimationTimerActive());
    EXPECT_EQ(drawer->animationCounter(), 0);
    ASSERT_TRUE(testkit::waitUntil([&] { return tagShown(); }));

    // Talking makes it blink all the same.
    summary.set(3, true, true, true);
    EXPECT_TRUE(drawer->isAnimationTimerActive());
    // With neither unread messages nor talking, both reasons to blink are gone.
    summary.set(0, true, true, false);
    EXPECT_FALSE(drawer->isAnimationTimerActive());
}

TEST_F(TrayIconTest, UpdatesInOneTurnRedrawOnce)
{
    drawer = std::make_unique<SystemTrayIconDrawer>(&summary, baseImage(), nullptr);
    QSignalSpy updated(drawer.get(), &SystemTrayIconDrawer::iconUpdated);
    // The first signal queues a redraw and the next two find it pending. The event loop does not
    // run in between, so one iconUpdated is left, and it is drawn from the last figures.
    summary.set(1, true, false, false);
    summary.set(2, true, false, false);
    summary.set(0, true, true, false);
    testkit::processEventsFor(50);
    EXPECT_EQ(updated.size(), 1);
}

TEST_F(TrayIconTest, ClickTogglesTheWindowAndTheMenuOffersShowHideAndQuit)
{
    QMainWindow window;
    auto *actions = new testkit::StandInGlobalActions(&window);
    // Created with new because the window is its parent and deletes it.
    auto *tray = new SystemTrayIcon(actions, &window, &summary, baseImage());
    EXPECT_EQ(tray->parent(), &window);
    EXPECT_FALSE(tray->icon().isNull());

    window.show();
    ASSERT_TRUE(testkit::waitUntil([&] { return window.isVisible(); }));
    // The slot is called directly, so no real click in a system tray is needed.
    tray->onActivated(QSystemTrayIcon::Trigger);
    EXPECT_FALSE(window.isVisible());
    // Other kinds of click must leave the hidden window hidden.
    tray->onActivated(QSystemTrayIcon::DoubleClick);
    tray->onActivated(QSystemTrayIcon::MiddleClick);
    EXPECT_FALSE(window.isVisible());
    tray->onActivated(QSystemTrayIcon::Trigger);
    EXPECT_TRUE(window.isVisible());

    // Built on its own and not through a Context activation, so its entries can be read without
    // opening it.
    SystemTrayIconContextMenu menu(tray);
    const QList<QAction *> entries = menu.actions();
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries.at(0), actions->showHideMainWindowAction());
    EXPECT_TRUE(entries.at(1)->isSeparator());
    EXPECT_EQ(entries.at(2), actions->quitAction());
}

} // namespace
