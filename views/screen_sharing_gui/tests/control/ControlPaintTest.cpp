/*
 * Checks what the frame paints, where the mouse passes through it and which titles it composes.
 * Colours are read from pixels of a grabbed image, while the click test sends input through the X
 * server and therefore waits for its effects. Where a test uses a TestNeeds, it is declared before
 * the control so that it outlives it.
 */
#include "ControlTestSupport.h"

#include "impl/StartupWidget.h"
#include "impl/ToolBar.h"

#include <QApplication>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

// Last: Xlib defines macros (None, Bool) that clash with the headers above.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

using namespace control_test;
using screen_sharing_gui_impl::ScreenSharingControlImpl;

namespace {

const QColor Blue(32, 144, 192);
const QColor Red(240, 0, 0);
const QColor Magenta(240, 0, 240);

// Compares channel by channel, alpha included, with an inclusive limit: at the default of 2 a red
// of 238 matches 240 and 237 does not.
bool near(const QColor &a, const QColor &b, int tolerance = 2)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
           && qAbs(a.blue() - b.blue()) <= tolerance && qAbs(a.alpha() - b.alpha()) <= tolerance;
}

std::string describe(const QColor &color)
{
    return QStringLiteral("(%1, %2, %3, %4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alpha())
        .toStdString();
}

// A normal window under the frame that counts the presses it gets.
class PressCounter : public QWidget
{
public:
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent *) override { ++presses; }
};

Display *display()
{
    // Null when Qt does not run on its X11 platform, which is why the click test asserts it before
    // the first xtestClick.
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

void xtestClick(QPoint global)
{
    Display *d = display();
    // The click takes the server's normal route to whichever window accepts input at that point,
    // which an event sent straight to a widget would not test. Xlib buffers these requests, hence
    // the flush, and delivery is asynchronous, so callers have to wait for the result.
    XTestFakeMotionEvent(d, -1, global.x(), global.y(), CurrentTime);
    XTestFakeButtonEvent(d, 1, True, CurrentTime);
    XTestFakeButtonEvent(d, 1, False, CurrentTime);
    XFlush(d);
}

} // namespace

TEST(ControlPaintTest, FrameColoursFollowSharingAndRemoteControl)
{
    TestNeeds needs;
    needs.addViewer(1, QStringLiteral("Ann"));
    auto control = makeControl(&needs);
    control->setGeometry(100, 100, 500, 360);
    struct Case
    {
        const char *name;
        bool sharing;
        bool remote;
        QColor expected;
    };
    // The cases build on one another with a single control: the third finds sharing already on and
    // adds the grant, so their order matters.
    const Case cases[] = {{"idle", false, false, Blue}, {"sharing", true, false, Red}, {"remote", true, true, Magenta}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.remote)
            needs.setGrantsFromHost({1});
        control->setScreenSharingEnabled(c.sharing);
        EXPECT_EQ(control->frameColor(), c.expected);
        const QImage image = control->grab().toImage();
        // Inside the top-left resize marker, on the embedded tool bar's margin.
        EXPECT_TRUE(near(image.pixelColor(10, 3), c.expected)) << describe(image.pixelColor(10, 3));
        // The mirror image of the pixel at (10, 3): in a 500 by 360 image this is (489, 356).
        EXPECT_TRUE(near(image.pixelColor(image.width() - 11, image.height() - 4), c.expected));
        const QPoint onToolBar = control->toolBar()->geometry().topLeft() + QPoint(2, control->toolBar()->height() / 2);
        EXPECT_TRUE(near(image.pixelColor(onToolBar), c.expected)) << describe(image.pixelColor(onToolBar));
        // The interior is dimmed only while nothing is shared.
        const QColor interior = image.pixelColor(30, image.height() - 30);
        if (c.sharing)
            EXPECT_EQ(interior.alpha(), 0) << describe(interior);
        else
            EXPECT_TRUE(near(interior, QColor(128, 128, 128, 32))) << describe(interior);
        // The marker's outline is black.
        EXPECT_TRUE(near(image.pixelColor(10, 2), QColor(Qt::black), 40)) << describe(image.pixelColor(10, 2));
    }
}

TEST(ControlPaintTest, TheRegionModeIsNotDimmed)
{
    auto control = makeControl();
    control->setDragAndResizeModeOnly(true);
    const QImage image = control->grab().toImage();
    // The same spot is dimmed in an idle frame; sharing is off here too, yet it has to be fully
    // transparent.
    EXPECT_EQ(image.pixelColor(30, image.height() - 30).alpha(), 0);
    EXPECT_FALSE(control->startupWidget()->isVisible());
}

TEST(ControlPaintTest, ClicksPassThroughTheInteriorOnlyWhileSharing)
{
    ASSERT_NE(display(), nullptr);
    PressCounter beneath;
    beneath.setGeometry(availableGeometry());
    beneath.show();
    ASSERT_TRUE(testkit::waitUntil([&] { return beneath.windowHandle() && beneath.windowHandle()->isExposed(); }));
    auto control = makeControl();
    const QRect region(300, 300, 500, 300);
    // Growing the region by the paddings makes the interior exactly the region, so its centre
    // (549, 449) lies well inside the ring.
    control->setGeometry(region.marginsAdded(control->screenCaptureFramePaddings()));
    QSignalSpy states(control.get(), &ScreenSharingControl::draggingOrResizingStateChanged);
    testkit::processEventsFor(100);

    // Not sharing: the interior belongs to the frame (a press there starts a drag).
    xtestClick(region.center());
    // Waiting for two changes, the start on press and the end on release, makes sure the drag is
    // over before sharing starts.
    ASSERT_TRUE(testkit::waitUntil([&] { return states.count() >= 2; }));
    EXPECT_EQ(beneath.presses, 0);

    control->startCapturingTarget(ScreenCaptureTarget(region));
    ASSERT_TRUE(control->isScreenSharingEnabled());
    testkit::processEventsFor(100);
    // Cleared so that the wait after the click on the ring does not count the earlier drag.
    states.clear();
    xtestClick(region.center());
    ASSERT_TRUE(testkit::waitUntil([&] { return beneath.presses == 1; }));
    // The ring still takes the mouse.
    xtestClick(control->geometry().topLeft() + QPoint(3, 3));
    ASSERT_TRUE(testkit::waitUntil([&] { return states.count() >= 2; }));
    EXPECT_EQ(beneath.presses, 1);
}

TEST(ControlPaintTest, TitlesNameViewersFrameTitleAndSize)
{
    TestNeeds needs;
    needs.addViewer(1, QStringLiteral("Ann"));
    needs.addViewer(2, QStringLiteral("Bob"));
    auto control = makeControl(&needs);
    const QMargins p = control->screenCaptureFramePaddings();
    // The title reports the size inside the paddings, so they are added to arrive at 1280x720.
    control->resize(1280 + p.left() + p.right(), 720 + p.top() + p.bottom());
    struct Case
    {
        FlatSet<qint64> grants;
        QString frameTitle;
        QString expected;
    };
    // Empty parts vanish together with their separator. In the last case 7 is no added viewer, so
    // the bare id stands in for a name, and the frame title loses its surrounding blanks.
    const Case cases[] = {
        {{}, QStringLiteral("Room"), QStringLiteral("Room - 1280x720")},
        {{1, 2}, QStringLiteral("Room"), QStringLiteral("Ann, Bob - Room - 1280x720")},
        {{1, 2}, QString(), QStringLiteral("Ann, Bob - 1280x720")},
        {{}, QString(), QStringLiteral("1280x720")},
        {{2, 7}, QStringLiteral("  Room \t"), QStringLiteral("Bob, 7 - Room - 1280x720")},
    };
    for (const Case &c : cases) {
        needs.setGrantsFromHost(c.grants);
        QSignalSpy titles(control.get(), &ScreenSharingControlImpl::screenCaptureFrameTitleChanged);
        control->setScreenCaptureFrameTitle(c.frameTitle);
        // One signal is due even in the second case, where the title "Room" is set again
        // unchanged.
        ASSERT_EQ(titles.count(), 1);
        EXPECT_EQ(titles.first().first().toString(), c.frameTitle.trimmed());
        EXPECT_EQ(control->toolBar()->titleText(), c.expected);
        EXPECT_EQ(control->toolBar()->toolTip(), c.expected);
    }
}

TEST(ControlPaintTest, AScreenShareShowsCapturingAndTheScreenName)
{
    auto control = makeControl();
    QScreen *screen = QGuiApplication::primaryScreen();
    // With an empty name the comparison below would pass without showing that the name is used.
    ASSERT_FALSE(screen->name().isEmpty());
    control->startCapturingTarget(ScreenCaptureTarget(screen));
    ASSERT_NE(control->floatingToolBar(), nullptr);
    EXPECT_EQ(control->floatingToolBar()->titleText(), QStringLiteral("Capturing: ") + screen->name());
}
