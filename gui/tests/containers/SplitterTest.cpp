/*
 * Checks a widget that divides its area between two panes at a movable boundary. The position
 * comes from the preferred extent of the main pane, or from the middle if none is set, and then
 * gives way to the smallest size of each pane: 32 pixels, or more if the pane asks for it. The
 * tests set extents, resize the splitter or send mouse events to the boundary widget, then compare
 * the geometry of the panes. The boundary widget is there just while both panes are, and is made
 * anew when a missing pane returns.
 */
#include "widgets/base/MouseClickWatcher.h"
#include "widgets/splitter/SplitterBoundaryBaseWidget.h"
#include "widgets/splitter/SplitterWidget.h"

#include "testkit/EventLoopWait.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

struct Split
{
    SplitterWidget splitter;
    QWidget *first = new QWidget;
    QWidget *second = new QWidget;
    Split(int w, int h = 400)
    {
        splitter.setFirstWidget(first);
        splitter.setSecondWidget(second);
        splitter.resize(w, h);
        splitter.show();
        // Lets the pending show and resize events through, so tests start from a finished layout.
        QApplication::processEvents();
    }
};

void sendMouse(QWidget *target, QEvent::Type type, QPoint local, Qt::MouseButtons buttons)
{
    // In Qt a move has no button of its own; the buttons still held are passed separately by the
    // caller.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(local), QPointF(target->mapToGlobal(local)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

} // namespace

TEST(Splitter, DefaultBoundaryInTheMiddle)
{
    Split s(1000);
    // The pixel numbers expected here are written for 96 dpi, so the test stops at once on any
    // other value.
    ASSERT_EQ(s.splitter.logicalDpiX(), 96);
    EXPECT_EQ(s.splitter.boundaryPosition(), 500);
    EXPECT_EQ(s.first->geometry(), QRect(0, 0, 500, 400));
    EXPECT_EQ(s.second->geometry(), QRect(500, 0, 500, 400));
    ASSERT_NE(s.splitter.boundaryWidget(), nullptr);
    // The boundary widget lies across the line, 8 pixels to each side of 500. Built from two
    // points, a QRect includes both corners, hence 492 to 507.
    EXPECT_EQ(s.splitter.boundaryWidget()->geometry(), QRect(QPoint(492, 0), QPoint(507, 399)));
}

TEST(Splitter, BoundaryPositionTable)
{
    // With the second pane as the main one the extent counts from the far end: 1000 - 300 = 700.
    // An extent of 10 is raised to 32, and one of 990 is cut to 1000 - 32 = 968. At width 50 the
    // two limits cross, 32 against 50 - 32 = 18, and the lower limit of 32 wins. The huge extent
    // ends at the same 968, so it must not overflow on the way.
    const struct
    {
        int width, preferred;
        bool firstMain;
        int expected;
    } cases[] = {
        {600, 300, true, 300}, {600, 300, false, 300}, {1000, 300, false, 700}, {1000, 10, true, 32},
        {1000, 990, true, 968}, {50, 300, true, 32},   {50, 10, false, 32},     {1000, 2000000000, true, 968},
    };
    for (const auto &c : cases) {
        Split s(1000);
        s.splitter.setFirstWidgetTheMain(c.firstMain);
        s.splitter.setPreferredMainWidgetExtent(c.preferred);
        s.splitter.resize(c.width, 400);
        QApplication::processEvents();
        EXPECT_EQ(s.splitter.boundaryPosition(), c.expected) << c.width << " " << c.preferred;
        EXPECT_EQ(s.first->width(), c.expected);
        EXPECT_EQ(s.second->x(), c.expected);
    }
}

TEST(Splitter, MainPaneKeepsItsExtentOnResize)
{
    Split s(1000);
    s.splitter.setPreferredMainWidgetExtent(300);
    s.splitter.resize(600, 400);
    QApplication::processEvents();
    EXPECT_EQ(s.first->width(), 300);
    s.splitter.setFirstWidgetTheMain(false);
    s.splitter.resize(800, 400);
    QApplication::processEvents();
    // The preferred extent belongs to whichever pane is the main one: after the switch the same
    // 300 applies to the second pane, and the first takes the other 500.
    EXPECT_EQ(s.second->width(), 300);
}

TEST(Splitter, VerticalOrientation)
{
    Split s(300, 1000);
    s.splitter.setOrientation(Qt::Vertical);
    // Checked without processing events: the change of orientation lays the panes out within the
    // call.
    EXPECT_EQ(s.first->geometry(), QRect(0, 0, 300, 500));
    EXPECT_EQ(s.second->geometry(), QRect(0, 500, 300, 500));
    EXPECT_EQ(s.splitter.boundaryWidget()->geometry(), QRect(QPoint(0, 492), QPoint(299, 507)));
}

TEST(Splitter, DraggingMovesThePreferredExtent)
{
    // The direction of the drag works in opposite ways: 20 pixels to the right let a first main
    // pane grow from 400 to 420 and a second one shrink from 400 to 380.
    for (bool firstMain : {true, false}) {
        Split s(1000);
        s.splitter.setFirstWidgetTheMain(firstMain);
        s.splitter.setPreferredMainWidgetExtent(400);
        SplitterBoundaryBaseWidget *boundary = s.splitter.boundaryWidget();
        QSignalSpy started(&s.splitter, &SplitterWidget::boundaryDraggingStarted);
        QSignalSpy finished(&s.splitter, &SplitterWidget::boundaryDraggingFinished);
        QSignalSpy moved(&s.splitter, &SplitterWidget::boundaryMoved);
        const int before = s.splitter.boundaryPosition();
        sendMouse(boundary, QEvent::MouseButtonPress, QPoint(8, 100), Qt::LeftButton);
        EXPECT_EQ(started.count(), 1);
        EXPECT_TRUE(boundary->isDragging());
        // The boundary widget moves under the mouse, so positions are given relative to it.
        sendMouse(boundary, QEvent::MouseMove, QPoint(18, 100), Qt::LeftButton);
        // The same local point again, yet a further move: the boundary has followed the mouse by
        // 10, so x = 18 is once more 10 to the right of the pressed x = 8, which makes 20 in all.
        sendMouse(boundary, QEvent::MouseMove, QPoint(18, 100), Qt::LeftButton);
        EXPECT_EQ(moved.count(), 2);
        EXPECT_EQ(s.splitter.boundaryPosition(), before + 20);
        EXPECT_EQ(s.splitter.preferredMainWidgetExtent(), firstMain ? 420 : 380);
        sendMouse(boundary, QEvent::MouseButtonRelease, QPoint(18, 100), Qt::NoButton);
        EXPECT_EQ(finished.count(), 1);
        EXPECT_FALSE(boundary->isDragging());
    }
}

TEST(Splitter, ProgramSetExtentEmitsMoved)
{
    Split s(1000);
    QSignalSpy moved(&s.splitter, &SplitterWidget::boundaryMoved);
    s.splitter.setPreferredMainWidgetExtent(250);
    EXPECT_EQ(moved.count(), 1);
}

TEST(Splitter, TakingAndSettingPanes)
{
    Split s(1000);
    QPointer<SplitterBoundaryBaseWidget> boundary = s.splitter.boundaryWidget();
    QWidget holder;
    QWidget *taken = s.splitter.takeSecondWidget(&holder);
    EXPECT_EQ(taken, s.second);
    EXPECT_EQ(taken->parent(), &holder);
    // The splitter lets go of the boundary widget at once, while the object itself is deleted
    // later from the event loop.
    EXPECT_EQ(s.splitter.boundaryWidget(), nullptr);
    EXPECT_EQ(s.first->geometry(), QRect(0, 0, 1000, 400));
    EXPECT_TRUE(testkit::waitUntil([&] { return boundary.isNull(); }));
    // The place is empty now, so taking from it again gives null.
    EXPECT_EQ(s.splitter.takeSecondWidget(&holder), nullptr);

    s.splitter.setSecondWidget(taken);
    SplitterBoundaryBaseWidget *fresh = s.splitter.boundaryWidget();
    ASSERT_NE(fresh, nullptr);
    const QObjectList children = s.splitter.children();
    // Later children are stacked above earlier ones. The boundary widget overlaps both panes, so
    // it has to come after them to be reachable by the mouse.
    EXPECT_GT(children.indexOf(fresh), children.indexOf(s.first));
    EXPECT_GT(children.indexOf(fresh), children.indexOf(taken));
}

TEST(Splitter, DestroyedPaneIsForgotten)
{
    Split s(1000);
    delete s.first;
    EXPECT_EQ(s.splitter.firstWidget(), nullptr);
    // Deleting a pane from outside works like taking it: the other one gets the whole area, here
    // without any event processing.
    EXPECT_EQ(s.second->geometry(), QRect(0, 0, 1000, 400));
    EXPECT_EQ(s.splitter.boundaryWidget(), nullptr);
}

TEST(Splitter, BoundaryWidgetNeedsBothPanes)
{
    SplitterWidget splitter;
    splitter.setFirstWidget(new QWidget);
    auto *boundary = new SplitterBoundaryBaseWidget(&splitter);
    // With one pane there is nothing to divide, so the splitter refuses the widget and reports it
    // by returning false.
    EXPECT_FALSE(splitter.setBoundaryWidget(boundary));
    EXPECT_EQ(splitter.boundaryWidget(), nullptr);
}

TEST(Splitter, CursorFollowsTheOrientationAtCreation)
{
    SplitterWidget splitter;
    // Set before the panes arrive, so the boundary widget is created when the splitter is already
    // vertical.
    splitter.setOrientation(Qt::Vertical);
    splitter.setFirstWidget(new QWidget);
    splitter.setSecondWidget(new QWidget);
    SplitterBoundaryBaseWidget *boundary = splitter.boundaryWidget();
    ASSERT_NE(boundary, nullptr);
    QEvent enter(QEvent::Enter);
    splitter.show();
    QMouseEvent move(QEvent::MouseMove, QPointF(1, 1), QPointF(boundary->mapToGlobal(QPoint(1, 1))), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(boundary, &enter);
    QApplication::sendEvent(boundary, &move);
    EXPECT_EQ(boundary->cursor().shape(), Qt::SplitVCursor);
}

TEST(Splitter, APaneKeepsItsOwnMinimumInsteadOfReachingUnderTheOther)
{
    // The second pane is the main one at 180; the first asks for 320 through a child in
    // its layout, as the message list does.
    QWidget window;
    auto *windowLayout = new QVBoxLayout(&window);
    windowLayout->setContentsMargins(0, 0, 0, 0);
    auto *splitter = new SplitterWidget;
    windowLayout->addWidget(splitter);
    auto *first = new QWidget;
    auto *firstLayout = new QVBoxLayout(first);
    firstLayout->setContentsMargins(0, 0, 0, 0);
    auto *list = new QWidget;
    list->setMinimumWidth(320);
    firstLayout->addWidget(list);
    auto *second = new QWidget;
    splitter->setFirstWidget(first);
    splitter->setSecondWidget(second);
    splitter->setFirstWidgetTheMain(false);
    splitter->setPreferredMainWidgetExtent(180);
    window.resize(700, 400);
    window.show();
    QApplication::processEvents();
    // The second pane gets its 180 and the boundary stands at 700 - 180 = 520, well above the 320
    // of the first.
    EXPECT_EQ(first->geometry(), QRect(0, 0, 520, 400)) << "the preferred extent where it fits";

    // At 480 the preferred extent would put the boundary at 300, so the first pane's 320 wins and
    // the second is left with 160. At 352 the second is down to its least, 32. At 600 there is
    // room again: 600 - 180 = 420.
    const struct
    {
        int width;
        int boundary;
    } cases[] = {{480, 320}, {352, 320}, {600, 420}};
    for (const auto &c : cases) {
        window.resize(c.width, 400);
        QApplication::processEvents();
        ASSERT_EQ(splitter->width(), c.width);
        EXPECT_EQ(splitter->boundaryPosition(), c.boundary) << c.width;
        EXPECT_EQ(first->geometry().right(), c.boundary - 1) << "the first pane ends at the boundary: " << c.width;
        // The second pane must start exactly at the boundary, without a gap or an overlap.
        EXPECT_EQ(second->geometry(), QRect(c.boundary, 0, c.width - c.boundary, 400)) << c.width;
    }

    // The window cannot be made narrower than both panes need: 320 and the 32 of the other.
    EXPECT_EQ(splitter->minimumSizeHint().width(), 320 + 32);
    EXPECT_EQ(window.minimumSize().width(), 320 + 32);

    // A minimum that grows later moves the boundary and reaches the window.
    list->setMinimumWidth(400);
    // The new minimum travels up through the layouts by posted events, so the window's minimum
    // changes only after some turns of the event loop.
    EXPECT_TRUE(testkit::waitUntil([&] { return window.minimumSize().width() == 400 + 32; }));
    window.resize(700, 400);
    QApplication::processEvents();
    EXPECT_EQ(splitter->boundaryPosition(), 520);
    window.resize(450, 400);
    QApplication::processEvents();
    // The preferred extent would give 450 - 180 = 270, which is below the new minimum of 400.
    EXPECT_EQ(splitter->boundaryPosition(), 400);
    EXPECT_EQ(first->width(), 400);
}

TEST(Splitter, WithoutPreferredExtentTheMiddleGivesWayToAMinimum)
{
    for (const bool firstAsks : {true, false}) {
        Split s(1000);
        (firstAsks ? s.first : s.second)->setMinimumWidth(700);
        s.splitter.resize(1000, 400);
        QApplication::processEvents();
        // The middle would be 500. A first pane asking for 700 pushes the boundary up to 700; a
        // second one asking for it pulls the boundary down to 1000 - 700 = 300.
        EXPECT_EQ(s.splitter.boundaryPosition(), firstAsks ? 700 : 300) << firstAsks;
        EXPECT_EQ(s.first->width(), firstAsks ? 700 : 300);
        EXPECT_EQ(s.second->geometry().left(), firstAsks ? 700 : 300);
    }
    // Vertical panes add their heights; across, the larger width counts.
    Split v(300, 1000);
    v.splitter.setOrientation(Qt::Vertical);
    v.first->setMinimumSize(250, 100);
    v.second->setMinimumSize(200, 600);
    // Height is 100 + 600, width the larger of 250 and 200.
    EXPECT_EQ(v.splitter.minimumSizeHint(), QSize(250, 700));
    QApplication::processEvents();
    // The middle of 1000 would leave the second pane 500, less than its 600, so the boundary moves
    // up to 400.
    EXPECT_EQ(v.second->geometry(), QRect(0, 400, 300, 600));
}
