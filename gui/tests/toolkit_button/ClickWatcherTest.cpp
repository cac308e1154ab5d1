/*
 * Feeds hand-built hover and mouse events to a small widget and checks what the click watcher
 * makes of them. The watcher sits in front of its target: it takes left-button events, turns them
 * into pressed, released and clicked signals, and lets the target see them only when propagation
 * is enabled. It also manages the target's cursor and background highlight. A hover enter has to
 * come before a press, as the tests do, for the watcher to regard the pointer as over the target.
 */
#include "widgets/base/MouseClickWatcher.h"

#include <QApplication>
#include <QDebug>
#include <QHoverEvent>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Counts the mouse events that reach the target itself.
class Target : public QWidget
{
public:
    int presses = 0;
    int releases = 0;
    int hovers = 0;

protected:
    // Counts before passing the event on, so a counter rises only for events that got past the
    // watcher.
    bool event(QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
            ++presses;
            break;
        case QEvent::MouseButtonRelease:
            ++releases;
            break;
        case QEvent::HoverEnter:
        case QEvent::HoverLeave:
            ++hovers;
            break;
        default:
            break;
        }
        return QWidget::event(e);
    }
};

void hover(QWidget *w, QEvent::Type type, QPoint at = QPoint(5, 5))
{
    // The old position equals the new one, so the event describes no movement. The default point
    // (5, 5) lies inside the 50 by 30 target.
    QHoverEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), QPointF(at));
    QApplication::sendEvent(w, &e);
}

void mouse(QWidget *w, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons, QPoint at = QPoint(5, 5),
           Qt::MouseEventSource source = Qt::MouseEventNotSynthesized)
{
    // Here button is the one that caused the event and buttons is the state afterwards. A press
    // therefore lists its own button, while a release of the last one passes NoButton.
    QMouseEvent e(type, QPointF(at), QPointF(at), QPointF(w->mapToGlobal(at)), button, buttons, Qt::NoModifier,
                  source);
    QApplication::sendEvent(w, &e);
}

class ClickWatcherTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Keeps the real pointer away from the target, so that only the events sent by a test
        // count as hovering.
        QCursor::setPos(5000, 5000);
        target.resize(50, 30);
        target.show();
        watcher = new MouseClickWatcher(&target);
    }

    Target target;
    MouseClickWatcher *watcher = nullptr;
};

TEST_F(ClickWatcherTest, ClickOrderAndDoubleClick)
{
    QList<QString> order;
    QObject::connect(watcher, &MouseClickWatcher::mouseLeftButtonPressedChanged, [&](const MouseClickWatcherEvent &e) {
        // One signal serves both directions, and the event's pressed state tells them apart.
        order << (e.isLeftMouseButtonPressed() ? "down" : "up");
    });
    QObject::connect(watcher, &MouseClickWatcher::mouseLeftButtonClicked,
                     [&](const MouseClickWatcherEvent &) { order << "click"; });
    hover(&target, QEvent::HoverEnter);
    EXPECT_TRUE(watcher->isMouseOverTarget());
    mouse(&target, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
    mouse(&target, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
    // The click comes after the release has been announced, so a handler for it already sees the
    // button as up.
    EXPECT_EQ(order, (QList<QString>{"down", "up", "click"}));
    // Consumed: the target never saw them.
    EXPECT_EQ(target.presses, 0);
    EXPECT_EQ(target.releases, 0);

    order.clear();
    // The second press of a double click arrives as a double-click event.
    mouse(&target, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
    mouse(&target, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
    mouse(&target, QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton);
    mouse(&target, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
    // Two presses and two releases went in, yet the pair that starts with the double-click event
    // yields no second click.
    EXPECT_EQ(order.count("click"), 1);
}

TEST_F(ClickWatcherTest, DragOutReleasesWithoutClick)
{
    QSignalSpy clicks(watcher, &MouseClickWatcher::mouseLeftButtonClicked);
    QSignalSpy held(watcher, &MouseClickWatcher::mouseLeftButtonPressedChanged);
    QSignalSpy moved(watcher, &MouseClickWatcher::mousePositionChanged);
    watcher->setMouseOverTargetCursor(Qt::PointingHandCursor);
    hover(&target, QEvent::HoverEnter);
    EXPECT_EQ(target.cursor().shape(), Qt::PointingHandCursor);
    mouse(&target, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
    // The target is 50 wide, so x = 200 is well outside.
    hover(&target, QEvent::HoverLeave, QPoint(200, 5));
    // Left with the button held: the cursor stays.
    EXPECT_EQ(target.cursor().shape(), Qt::PointingHandCursor);
    // Earlier events may already have reported positions, so just the increase is compared.
    const int before = moved.count();
    // A move has no causing button. The held left button appears in the state alone, and the
    // watcher keeps reporting positions outside the target while it is down.
    mouse(&target, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, QPoint(300, 5));
    EXPECT_EQ(moved.count(), before + 1);
    mouse(&target, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, QPoint(300, 5));
    // One signal for the press and one for the release, even though the release happened outside.
    // Without it the watcher would stay stuck in the pressed state.
    EXPECT_EQ(held.count(), 2);
    EXPECT_EQ(clicks.count(), 0);
    // Leaving without a button restores the arrow.
    hover(&target, QEvent::HoverEnter);
    hover(&target, QEvent::HoverLeave, QPoint(200, 5));
    EXPECT_EQ(target.cursor().shape(), Qt::ArrowCursor);
}

TEST_F(ClickWatcherTest, ClickOnPressMiddleButtonAndTouch)
{
    QSignalSpy clicks(watcher, &MouseClickWatcher::mouseLeftButtonClicked);
    QSignalSpy rightClicks(watcher, &MouseClickWatcher::mouseRightButtonClicked);
    // Moves the click from the release to the press, so the count is already 1 before the release
    // and must not grow with it.
    watcher->setLeftMouseButtonClickOnPressEnabled(true);
    hover(&target, QEvent::HoverEnter);
    mouse(&target, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);
    mouse(&target, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(clicks.count(), 1);

    // The middle button is not the watcher's concern: it reaches the target and leaves the
    // left-button state alone.
    mouse(&target, QEvent::MouseButtonPress, Qt::MiddleButton, Qt::MiddleButton);
    EXPECT_EQ(target.presses, 1);
    EXPECT_FALSE(watcher->isLeftMouseButtonPressed());

    // Stands for a mouse press that Qt derives from a touch. The watcher neither treats it as a
    // click nor hands it on, so the target's count stays at 1.
    mouse(&target, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, QPoint(5, 5),
          Qt::MouseEventSynthesizedByQt);
    EXPECT_EQ(target.presses, 1);
    EXPECT_FALSE(watcher->isLeftMouseButtonPressed());
    EXPECT_EQ(clicks.count(), 1);

    mouse(&target, QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton);
    mouse(&target, QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton);
    // Counted after a full press and release, with click-on-press enabled for the left button.
    EXPECT_EQ(rightClicks.count(), 1);
}

TEST_F(ClickWatcherTest, HighlightAndDisabledTarget)
{
    watcher->setTargetBackgroundHighlightOnMouseHoverEnabled(true);
    watcher->setTargetBackgroundHighlightOnMouseLeftButtonPressEnabled(true);
    hover(&target, QEvent::HoverEnter);
    // Hover alone gives a single layer with alpha 16.
    EXPECT_EQ(watcher->targetBackgroundColor().alpha(), 16);
    mouse(&target, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
    // 16 over 16: 16 + 16 * (255 - 16) / 255, about 31.
    EXPECT_NEAR(watcher->targetBackgroundColor().alpha(), 31, 1);
    mouse(&target, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);

    QImage image(target.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    target.render(&image);
    EXPECT_LT(qRed(image.pixel(10, 10)), 255);

    target.setEnabled(false);
    // Disabling drops the highlight at once, although the pointer is still over the target.
    EXPECT_EQ(watcher->targetBackgroundColor(), QColor(Qt::transparent));
    QSignalSpy clicks(watcher, &MouseClickWatcher::mouseLeftButtonClicked);
    mouse(&target, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
    mouse(&target, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(clicks.count(), 0);
    // Hover tracking goes on while the target is disabled. Otherwise it would still count as
    // hovered after being enabled again.
    hover(&target, QEvent::HoverLeave, QPoint(200, 5));
    EXPECT_FALSE(watcher->isMouseOverTarget());
}

TEST_F(ClickWatcherTest, MovingTargetUnderStillPointer)
{
    QSignalSpy entered(watcher, &MouseClickWatcher::mouseOverTargetEnteredOrLeaved);
    target.move(0, 0);
    // At x = 100 the pointer is to the right of the 50 wide target. It stays there, and the
    // widget's edge moves across it instead.
    QCursor::setPos(target.mapToGlobal(QPoint(100, 10)));
    target.resize(150, 30);
    // No mouse event was sent, so the watcher has to re-examine the pointer when the target's size
    // changes.
    EXPECT_TRUE(watcher->isMouseOverTarget());
    target.resize(50, 30);
    EXPECT_FALSE(watcher->isMouseOverTarget());
    // One signal for entering and one for leaving, with no repeats.
    EXPECT_EQ(entered.count(), 2);
}

TEST_F(ClickWatcherTest, PropagationRedeliversPresses)
{
    watcher->setSignalsPropagationEnabled(true);
    hover(&target, QEvent::HoverEnter);
    mouse(&target, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
    mouse(&target, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
    // Exactly one of each: the target gets the events, but not a second copy.
    EXPECT_EQ(target.presses, 1);
    EXPECT_EQ(target.releases, 1);
    EXPECT_GE(target.hovers, 1);
}

TEST(ClickWatcherEventTest, DebugText)
{
    QString text;
    // The temporary QDebug is destroyed at the end of this statement, which flushes its output, so
    // text is complete on the next line. A default event is null and carries (-1, -1) for both
    // positions.
    QDebug(&text) << MouseClickWatcherEvent();
    EXPECT_TRUE(text.contains("isNull=true"));
    EXPECT_TRUE(text.contains("mouseLocalPosition=QPoint(-1,-1)"));
    EXPECT_TRUE(text.contains("mouseGlobalPosition=QPoint(-1,-1)"));
    EXPECT_TRUE(text.startsWith("MouseClickWatcherEvent("));
}

TEST(ClickWatcherLifetimeTest, DeletingTheWatcherRestoresTheTarget)
{
    QWidget w;
    auto *watcher = new MouseClickWatcher(&w);
    watcher->setMouseOverTargetCursor(Qt::PointingHandCursor);
    // Shows that the watcher turned hover events on, which gives the check after the deletion its
    // meaning.
    EXPECT_TRUE(w.testAttribute(Qt::WA_Hover));
    delete watcher;
    // The widget outlives its watcher, so the hover attribute and the cursor must both return to
    // their defaults.
    EXPECT_FALSE(w.testAttribute(Qt::WA_Hover));
    EXPECT_EQ(w.cursor().shape(), Qt::ArrowCursor);
}

} // namespace
