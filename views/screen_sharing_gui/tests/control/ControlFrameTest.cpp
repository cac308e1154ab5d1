/*
 * Drives the frame window with simulated mouse events and direct geometry calls, and checks its
 * handles, cursors, drags, resizes, maximizing and placement on the screen. The rule behind many
 * of the tests is that the capture rectangle equals the window geometry without its paddings;
 * captureRectOf works this out from the window, and the result is compared with the capture target
 * or with the last rectangle signalled. A drag is always played as press, move, release, with
 * sendMouse for the ends and moveMouseTo for the way between. Limits are taken from
 * availableGeometry, and several expected rectangles also rely on that area starting at 0, 0.
 */
#include "ControlTestSupport.h"

#include "impl/StartupWidget.h"
#include "impl/ToolBar.h"

#include <QApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

using namespace control_test;
using screen_sharing_gui_impl::ScreenSharingControlImpl;
using Sector = ScreenSharingControlImpl::Sector;

namespace {

void sendMouse(QWidget *widget, QEvent::Type type, QPoint local, Qt::MouseButton button = Qt::LeftButton,
               QPoint global = QPoint(-1, -1))
{
    // The point (-1, -1) means "not given", so this exact global position cannot be passed on
    // purpose. Callers whose window has moved or resized since the press pass the global point
    // themselves.
    if (global == QPoint(-1, -1))
        global = widget->mapToGlobal(local);
    // Qt reports the released button in button() but no longer in buttons(), so a release carries
    // an empty set. Passing Qt::NoButton with a move also gives an empty set, which makes it a
    // hover and not a drag.
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, QPointF(local), QPointF(global), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Moves to a global position, the window-local one derived from the window's place.
void moveMouseTo(QWidget *widget, QPoint global)
{
    // Reads the window's place at the time of the call, since a drag moves the window and an
    // earlier local position would no longer match.
    const QPoint local = global - widget->geometry().topLeft();
    // A move has no button of its own; the left button appears only in the set of held buttons,
    // which marks the move as part of a drag.
    QMouseEvent event(QEvent::MouseMove, QPointF(local), QPointF(global), Qt::NoButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

QRect captureRectOf(const ScreenSharingControlImpl &control)
{
    return control.geometry().marginsRemoved(control.screenCaptureFramePaddings());
}

} // namespace

TEST(ControlFrameTest, NewWindowIsCentredAtLeastTheMinimumAndItsTargetIsTheFrameInterior)
{
    auto control = makeControl();
    EXPECT_GE(control->width(), 360);
    EXPECT_GE(control->height(), 240);
    const QPoint centre = availableGeometry().center();
    // Allows one pixel per axis, because QRect::center rounds when a side has an even length.
    EXPECT_LE((control->geometry().center() - centre).manhattanLength(), 2);

    const QMargins paddings = control->screenCaptureFramePaddings();
    EXPECT_EQ(paddings.left(), 8);
    EXPECT_EQ(paddings.right(), 8);
    EXPECT_EQ(paddings.bottom(), 8);
    EXPECT_EQ(paddings.top(), 7 + control->toolBar()->height());
    EXPECT_GT(control->toolBar()->height(), 0);
    EXPECT_LE(control->toolBar()->height(), 48);
    EXPECT_EQ(control->captureTarget().type(), ScreenCaptureTarget::DesktopSubRect);
    EXPECT_EQ(control->captureTarget().desktopSubRect(), captureRectOf(*control));

    // Attached only now, so the rectangles recorded come from the resize and not from building the
    // window.
    QSignalSpy rects(control.get(), &ScreenSharingControl::controlCaptureRectChanged);
    control->resize(700, 500);
    ASSERT_TRUE(testkit::waitUntil([&] { return !rects.isEmpty(); }));
    EXPECT_EQ(rects.last().first().toRect(), captureRectOf(*control));
    // The sides take 8 each, so 700 becomes 684. With a tool bar 40 high, for example, the top
    // padding would be 47 and the height 500 - 47 - 8 = 445.
    EXPECT_EQ(rects.last().first().toRect().size(), QSize(700 - 16, 500 - paddings.top() - 8));
}

TEST(ControlFrameTest, HandlesAtCornersEdgeCentresAndInside)
{
    auto control = makeControl();
    control->setGeometry(100, 100, 600, 400);
    // The handle positions below are only right for a window of exactly 600 by 400, so the test
    // waits until that size is in effect.
    ASSERT_TRUE(testkit::waitUntil([&] { return control->size() == QSize(600, 400); }));
    struct Case
    {
        QPoint at;
        // An or of Sector flags, two of them at a corner. The value 0 means no handle, where a
        // press moves the window instead of resizing it.
        int sector;
        Qt::CursorShape cursor;
    };
    // Border 7, handles 20 wide; the edge centres are 290..309 and 190..209.
    const Case cases[] = {
        {{3, 3}, Sector::Left | Sector::Top, Qt::SizeFDiagCursor},
        {{19, 6}, Sector::Left | Sector::Top, Qt::SizeFDiagCursor},
        {{300, 3}, Sector::Top, Qt::SizeVerCursor},
        {{290, 6}, Sector::Top, Qt::SizeVerCursor},
        {{289, 6}, 0, Qt::SizeAllCursor},
        {{30, 3}, 0, Qt::SizeAllCursor},
        {{596, 3}, Sector::Right | Sector::Top, Qt::SizeBDiagCursor},
        {{3, 396}, Sector::Left | Sector::Bottom, Qt::SizeBDiagCursor},
        {{599, 399}, Sector::Right | Sector::Bottom, Qt::SizeFDiagCursor},
        {{3, 200}, Sector::Left, Qt::SizeHorCursor},
        {{596, 200}, Sector::Right, Qt::SizeHorCursor},
        {{300, 396}, Sector::Bottom, Qt::SizeVerCursor},
        {{3, 100}, 0, Qt::SizeAllCursor},
        // Off the handles: the arrow only 8 inside the sides and the bottom.
        {{7, 200}, 0, Qt::SizeAllCursor},
        {{8, 200}, 0, Qt::ArrowCursor},
        {{300, 200}, 0, Qt::ArrowCursor},
        {{300, 391}, 0, Qt::ArrowCursor},
        {{300, 392}, 0, Qt::SizeAllCursor},
        {{300, 10}, 0, Qt::SizeAllCursor},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("(%1, %2)").arg(c.at.x()).arg(c.at.y()).toStdString());
        EXPECT_EQ(control->detectSector(c.at.x(), c.at.y()), c.sector);
        // A move without a held button, sent before the press, since the cursor has to be right
        // while merely hovering.
        sendMouse(control.get(), QEvent::MouseMove, c.at, Qt::NoButton);
        EXPECT_EQ(control->cursor().shape(), c.cursor);

        // A new spy for each point, so the count of two is exactly this press and this release:
        // first true, then false. Points off the handles must report a state as well, because a
        // press there starts a move.
        QSignalSpy states(control.get(), &ScreenSharingControl::draggingOrResizingStateChanged);
        sendMouse(control.get(), QEvent::MouseButtonPress, c.at);
        EXPECT_TRUE(control->isInDraggingOrResizingState());
        sendMouse(control.get(), QEvent::MouseButtonRelease, c.at);
        EXPECT_FALSE(control->isInDraggingOrResizingState());
        ASSERT_EQ(states.count(), 2);
        EXPECT_TRUE(states.at(0).first().toBool());
        EXPECT_FALSE(states.at(1).first().toBool());
    }
    // The window covers 0..599 and 0..399, so 600 and 400 are the first positions past it; like
    // negative ones they must give no sector.
    for (QPoint outside : {QPoint(-1, 5), QPoint(600, 5), QPoint(5, 400), QPoint(5, -3)})
        EXPECT_EQ(control->detectSector(outside.x(), outside.y()), 0);
}

TEST(ControlFrameTest, RightButtonAndPressesWhileMaximizedChangeNothing)
{
    auto control = makeControl();
    QSignalSpy states(control.get(), &ScreenSharingControl::draggingOrResizingStateChanged);
    sendMouse(control.get(), QEvent::MouseButtonPress, QPoint(3, 3), Qt::RightButton);
    EXPECT_FALSE(control->isInDraggingOrResizingState());
    control->setScreenCaptureFrameMaximized(true);
    // Maximizing itself reports state changes, so the spy is emptied here and the count at the end
    // covers only the press and the move.
    states.clear();
    const QRect maximized = control->geometry();
    // This point is the top left corner handle of a normal frame, so the press and the move would
    // resize the window if it were not maximized.
    sendMouse(control.get(), QEvent::MouseButtonPress, QPoint(3, 3));
    moveMouseTo(control.get(), QPoint(400, 400));
    EXPECT_FALSE(control->isInDraggingOrResizingState());
    EXPECT_EQ(control->geometry(), maximized);
    EXPECT_EQ(states.count(), 0);
}

TEST(ControlFrameTest, DragsStayInsideTheAvailableArea)
{
    auto control = makeControl();
    const QRect a = availableGeometry();
    control->setGeometry(200, 200, 500, 300);
    struct Case
    {
        QPoint delta;
        QPoint expectedTopLeft;
    };
    // The limits follow from QRect::right being the last column inside. If the area ends at column
    // 1919, a window 500 wide stops at 1919 - 499 = 1420 and covers 1420..1919. The last row meets
    // no limit: 200 + 30 = 230 and 200 - 40 = 160.
    const Case cases[] = {
        {{-5000, -5000}, a.topLeft()},
        {{5000, 5000}, QPoint(a.right() - 499, a.bottom() - 299)},
        {{30, -40}, QPoint(230, 160)},
    };
    for (const Case &c : cases) {
        // Each pass leaves the window somewhere else, so the start position is set again before
        // the next drag.
        control->setGeometry(200, 200, 500, 300);
        QSignalSpy rects(control.get(), &ScreenSharingControl::controlCaptureRectChanged);
        // Taken before the press, while the window is still at its start; the same local point
        // gives another global one after the move.
        const QPoint start = control->mapToGlobal(QPoint(250, 150));
        sendMouse(control.get(), QEvent::MouseButtonPress, QPoint(250, 150));
        moveMouseTo(control.get(), start + c.delta);
        sendMouse(control.get(), QEvent::MouseButtonRelease, control->mapFromGlobal(start + c.delta), Qt::LeftButton,
                  start + c.delta);
        EXPECT_EQ(control->pos(), c.expectedTopLeft);
        // A drag that meets the edge has to stop the window there, not shrink it.
        EXPECT_EQ(control->size(), QSize(500, 300));
        ASSERT_FALSE(rects.isEmpty());
        EXPECT_EQ(rects.last().first().toRect(), captureRectOf(*control));
    }
}

TEST(ControlFrameTest, ResizesStopAtTheMinimumAndAtTheScreen)
{
    auto control = makeControl();
    const QRect a = availableGeometry();
    struct Case
    {
        const char *name;
        QRect start;
        // Relative to the window and bound to the start size of its row: it has to hit a handle,
        // or the drag would move the window instead.
        QPoint press;
        QPoint delta;
        QRect expected;
    };
    // Each expected rectangle keeps the opposite edge in place. Left inward: the right side is at
    // 100 + 600 = 700, so 360 wide gives x = 340. Left outward: 50 - 553 is below 0, so x becomes
    // 0 and the width 50 + 600 = 650. Top inward: the bottom is at 500, and 500 - 240 = 260. The +
    // 1 in the outward rows is there because right() and bottom() are themselves inside the area.
    const Case cases[] = {
        // The left edge inward stops at 360 wide, its right edge fixed.
        {"left inward", QRect(100, 100, 600, 400), QPoint(3, 200), QPoint(1000, 0), QRect(340, 100, 360, 400)},
        // Past the screen's left edge it stops there, the right edge still fixed.
        {"left outward", QRect(50, 100, 600, 400), QPoint(3, 200), QPoint(-553, 0), QRect(0, 100, 650, 400)},
        {"right outward", QRect(700, 100, 500, 400), QPoint(497, 200), QPoint(1000, 0),
         QRect(700, 100, a.right() - 700 + 1, 400)},
        {"top inward", QRect(100, 100, 600, 400), QPoint(300, 3), QPoint(0, 1000), QRect(100, 260, 600, 240)},
        {"bottom outward", QRect(100, 600, 600, 300), QPoint(300, 297), QPoint(0, 2000),
         QRect(100, 600, 600, a.bottom() - 600 + 1)},
        {"corner", QRect(100, 100, 600, 400), QPoint(597, 397), QPoint(50, 60), QRect(100, 100, 650, 460)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        control->setGeometry(c.start);
        const QPoint start = control->mapToGlobal(c.press);
        sendMouse(control.get(), QEvent::MouseButtonPress, c.press);
        moveMouseTo(control.get(), start + c.delta);
        sendMouse(control.get(), QEvent::MouseButtonRelease, c.press, Qt::LeftButton, start + c.delta);
        EXPECT_EQ(control->geometry(), c.expected);
        EXPECT_EQ(control->captureTarget().desktopSubRect(), captureRectOf(*control));
    }
}

TEST(ControlFrameTest, MaximizeThenRestoreGivesBackTheCaptureRectangle)
{
    auto control = makeControl();
    control->setGeometry(150, 120, 640, 420);
    // The capture rectangle is remembered, not the window geometry, as this is what a restore has
    // to bring back.
    const QRect before = captureRectOf(*control);
    const QRect a = availableGeometry();
    QSignalSpy maximizedChanges(control.get(), &ScreenSharingControlImpl::screenCaptureFrameMaximizedChanged);
    QSignalSpy states(control.get(), &ScreenSharingControl::draggingOrResizingStateChanged);

    control->setScreenCaptureFrameMaximized(true);
    EXPECT_TRUE(control->isScreenCaptureFrameMaximized());
    EXPECT_EQ(control->geometry(), a);
    // While maximized, the capture rectangle equals the window geometry, so no room is taken off
    // for a border or the tool bar.
    EXPECT_EQ(control->captureTarget().desktopSubRect(), a);
    EXPECT_FALSE(control->toolBar()->isVisible());
    EXPECT_FALSE(control->startupWidget()->isVisible());
    screen_sharing_gui_impl::ToolBar *floating = control->floatingToolBar();
    ASSERT_NE(floating, nullptr);
    EXPECT_TRUE(floating->isFloating());
    EXPECT_TRUE(floating->isVisible());
    EXPECT_EQ(floating->geometry().right(), a.right() - 10);
    EXPECT_EQ(floating->geometry().top(), a.top() + 10);
    EXPECT_LE(floating->width(), 600);
    EXPECT_LE(floating->height(), 48);
    // A dynamic property looked up by name: an unset or misspelled one gives an invalid QVariant,
    // which reads as false and fails here.
    EXPECT_EQ(floating->property("excludedFromCapturableWindowsList").toBool(), true);
    // The maximize is itself wrapped in a dragging-or-resizing state, reported as a pair of
    // signals that has to end with false.
    ASSERT_EQ(states.count(), 2);
    EXPECT_FALSE(states.last().first().toBool());

    // Taken before the restore, because floatingToolBar() returns null right afterwards while the
    // widget itself may be deleted a little later by the event loop.
    QPointer<QWidget> gone = floating;
    control->setScreenCaptureFrameMaximized(false);
    EXPECT_FALSE(control->isScreenCaptureFrameMaximized());
    EXPECT_EQ(control->captureTarget().desktopSubRect(), before);
    EXPECT_EQ(captureRectOf(*control), before);
    EXPECT_EQ(control->floatingToolBar(), nullptr);
    EXPECT_TRUE(testkit::waitUntil([&] { return gone.isNull(); }));
    EXPECT_TRUE(control->toolBar()->isVisible());
    EXPECT_TRUE(control->startupWidget()->isVisible());
    ASSERT_EQ(maximizedChanges.count(), 2);
    EXPECT_TRUE(maximizedChanges.at(0).first().toBool());
    EXPECT_FALSE(maximizedChanges.at(1).first().toBool());
}

TEST(ControlFrameTest, DoubleClicksOnTheToolBarsMaximizeAndRestore)
{
    auto control = makeControl();
    screen_sharing_gui_impl::ToolBar *embedded = control->toolBar();
    // A real double click: press, release, press, double click, release; the presses
    // reach the window, which starts a drag.
    const QPoint at(20, embedded->height() / 2);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonPress,
                              QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, QPointF(at), QPointF(embedded->mapToGlobal(at)), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        // QApplication hands a mouse event that a widget ignores on to its parent, which is how a
        // press sent to the tool bar can get to the window.
        QApplication::sendEvent(embedded, &event);
    }
    EXPECT_TRUE(control->isScreenCaptureFrameMaximized());
    // The drag the second press began does not outlive the maximize.
    EXPECT_FALSE(control->isInDraggingOrResizingState());

    ASSERT_NE(control->floatingToolBar(), nullptr);
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                            Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(control->floatingToolBar(), &doubleClick);
    EXPECT_FALSE(control->isScreenCaptureFrameMaximized());
}

TEST(ControlFrameTest, StartingARegionPlacesTheFrameAroundItExactly)
{
    auto control = makeControl();
    QSignalSpy rects(control.get(), &ScreenSharingControl::controlCaptureRectChanged);
    const QRect region(200, 150, 640, 360);
    // The frame is laid around the region, so its left is 200 - 8 = 192 and its top is 150 minus
    // the top padding. With a tool bar of at most 48, that padding is at most 55 and the top at
    // least 95, which leaves room for the exact placement.
    control->startCapturingTarget(ScreenCaptureTarget(region));
    ASSERT_FALSE(rects.isEmpty());
    EXPECT_EQ(rects.last().first().toRect(), region);
    EXPECT_EQ(control->captureTarget().desktopSubRect(), region);
    EXPECT_TRUE(control->isScreenSharingEnabled());
    // Lets pending move and resize events arrive, which must not shift the target away from the
    // requested region.
    testkit::processEventsFor(50);
    EXPECT_EQ(control->captureTarget().desktopSubRect(), region);
}

TEST(ControlFrameTest, GeometryIsBoundedByTheScreen)
{
    auto control = makeControl();
    const QRect a = availableGeometry();
    struct Case
    {
        QRect in;
        QRect out;
    };
    // A rectangle that fits is left alone, one that sticks out is moved back with its size kept,
    // and only one larger than the area is cut to it. In the third row the width of 300 must end
    // at a.right(), so x becomes a.right() - 299.
    const Case cases[] = {
        {QRect(100, 100, 300, 200), QRect(100, 100, 300, 200)},
        {QRect(-50, -20, 300, 200), QRect(0, 0, 300, 200)},
        {QRect(a.right() - 10, a.bottom() - 10, 300, 200), QRect(a.right() - 299, a.bottom() - 199, 300, 200)},
        {QRect(10, 10, a.width() + 500, a.height() + 100), a},
    };
    for (const Case &c : cases)
        EXPECT_EQ(control->geometryBoundedByScreen(c.in), c.out) << c.in.x() << "," << c.in.y();
}

TEST(ControlFrameTest, ARegionOffEveryScreenStillOpensTheFrameOnOne)
{
    auto control = makeControl();
    const QRect a = availableGeometry();
    QSignalSpy rects(control.get(), &ScreenSharingControl::controlCaptureRectChanged);
    control->startCapturingTarget(ScreenCaptureTarget(QRect(a.right() + 4000, a.bottom() + 3000, 400, 300)));
    // Here the frame cannot lie around the requested region, so its place gives way and only the
    // region's size is kept. The signalled rectangle has to be the one actually framed, not the
    // one asked for.
    EXPECT_TRUE(a.contains(control->geometry()));
    EXPECT_EQ(control->captureTarget().desktopSubRect().size(), QSize(400, 300));
    ASSERT_FALSE(rects.isEmpty());
    EXPECT_EQ(rects.last().first().toRect(), captureRectOf(*control));
}
