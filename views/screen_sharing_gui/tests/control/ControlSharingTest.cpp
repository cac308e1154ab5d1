/*
 * Exercises the life cycle of a share: choosing a region, window or screen, granting and
 * withdrawing remote control, replaying viewer input, and teardown. Results are read from the
 * control's signals and target, from the calls TestNeeds records and from the captured log.
 * ScriptedApplicationPermissions withholds the permission answer until a test gives it, which
 * opens the gap in which grants are replaced or withdrawn. Part of the outcome arrives in a later
 * event loop turn, so tests wait for expected changes and let the loop run briefly before checking
 * that nothing more happened.
 */
#include "ControlTestSupport.h"

#include "impl/ScreenCaptureFrameActions.h"
#include "impl/StartupWidget.h"
#include "impl/ToolBar.h"

#include "screen_remote_control/RemoteInputHandler.h"
#include "screen_remote_control/RemoteViewerMouseEvent.h"
#include "widgets/mmenu/MConfirmationBox.h"

#include "testkit/LogCapture.h"
#include "testkit/ScriptedApplicationPermissions.h"

#include <QApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

using namespace control_test;
using screen_sharing_gui_impl::ScreenSharingControlImpl;

namespace {

// The frame's geometry less its paddings is the region it captures, which the target and the rect
// signal are compared with.
QRect captureRectOf(const ScreenSharingControlImpl &control)
{
    return control.geometry().marginsRemoved(control.screenCaptureFramePaddings());
}

} // namespace

TEST(ControlSharingTest, AScreenTargetSwapsTheFrameForTheFloatingBarAndBack)
{
    auto control = makeControl();
    control->setGeometry(200, 200, 600, 400);
    const QRect region = captureRectOf(*control);
    // Both positions are taken now because starting the screen share hides the frame they are
    // derived from.
    const QPoint embeddedAt = control->mapToGlobal(control->toolBar()->pos());
    QSignalSpy enabled(control.get(), &ScreenSharingControl::screenSharingEnabledChanged);

    control->startCapturingTarget(ScreenCaptureTarget(QGuiApplication::primaryScreen()));
    EXPECT_TRUE(control->isScreenSharingEnabled());
    EXPECT_FALSE(control->isVisible());
    screen_sharing_gui_impl::ToolBar *floating = control->floatingToolBar();
    ASSERT_NE(floating, nullptr);
    EXPECT_TRUE(floating->isVisible());
    EXPECT_EQ(floating->pos(), embeddedAt);
    ASSERT_EQ(enabled.count(), 1);
    EXPECT_TRUE(enabled.first().first().toBool());

    // The accessor gives null at once, but the bar itself may be deleted later in the event loop;
    // the QPointer lets the test wait for that without using a dangling pointer.
    QPointer<QWidget> gone = floating;
    QSignalSpy rects(control.get(), &ScreenSharingControl::controlCaptureRectChanged);
    control->setScreenSharingEnabled(false);
    EXPECT_TRUE(control->isVisible());
    EXPECT_EQ(control->floatingToolBar(), nullptr);
    EXPECT_TRUE(testkit::waitUntil([&] { return gone.isNull(); }));
    EXPECT_EQ(control->captureTarget().type(), ScreenCaptureTarget::DesktopSubRect);
    // Switching off does not keep the screen as the target: it falls back to the region the frame
    // enclosed before, and the rect signal reports that region.
    EXPECT_EQ(control->captureTarget().desktopSubRect(), region);
    ASSERT_FALSE(rects.isEmpty());
    EXPECT_EQ(rects.last().first().toRect(), region);
    EXPECT_TRUE(control->startupWidget()->isVisible());
    EXPECT_TRUE(control->toolBar()->titleText().endsWith(QStringLiteral("%1x%2").arg(region.width()).arg(region.height())));
}

TEST(ControlSharingTest, TheFloatingBarOfAScreenKeepsOffTheProgramsOwnWindows)
{
    const QRect a = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect inner = a.marginsRemoved(QMargins(10, 10, 10, 10));
    struct Case
    {
        const char *what;
        // The program's windows besides the control, relative to the spot where the
        // frame's own bar was (null: none), or the whole available area.
        bool windowUnderTheBar;
        bool windowOverTheWholeScreen;
        bool windowIsANotificationPopup;
        // Where the bar ends up: at the frame's bar, or at the top of the screen.
        bool atTheFramesBar;
    };
    // Rows two and four put a window at the same place and differ in its flags: a popup does not
    // push the bar away, a normal window does.
    const Case cases[] = {
        {"no window of the program", false, false, false, true},
        {"the room list under the frame's bar", true, false, false, false},
        {"a window over the whole screen", false, true, false, false},
        {"a notification popup under the frame's bar", true, false, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        auto control = makeControl();
        control->setGeometry(a.left() + 300, a.top() + 300, 600, 400);
        const QPoint embeddedAt = control->mapToGlobal(control->toolBar()->pos());
        std::unique_ptr<QWidget> window;
        if (c.windowUnderTheBar || c.windowOverTheWholeScreen) {
            window = std::make_unique<QWidget>(nullptr, c.windowIsANotificationPopup
                                                            ? Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus
                                                            : Qt::Window | Qt::FramelessWindowHint);
            // Starting 50 pixels up and left of the bar's corner, a 300 by 200 window covers that
            // corner and reaches 250 pixels right and 150 down from it.
            window->setGeometry(c.windowOverTheWholeScreen ? a : QRect(embeddedAt - QPoint(50, 50), QSize(300, 200)));
            window->show();
            // The window has to be on screen before the share starts, since the bar's place is
            // checked as soon as that call returns.
            ASSERT_TRUE(testkit::waitUntil([&] { return window->windowHandle() && window->windowHandle()->isExposed(); }));
        }

        control->startCapturingTarget(ScreenCaptureTarget(QGuiApplication::primaryScreen()));
        screen_sharing_gui_impl::ToolBar *floating = control->floatingToolBar();
        ASSERT_NE(floating, nullptr);
        const QRect bar = floating->geometry();
        EXPECT_TRUE(a.contains(bar));
        if (c.atTheFramesBar) {
            EXPECT_EQ(bar.topLeft(), embeddedAt);
        } else {
            // A displaced bar goes to the top, 10 pixels inside the available area. Its horizontal
            // place is fixed just for the fully covered screen; otherwise it is enough that it
            // misses the window.
            EXPECT_EQ(bar.top(), inner.top());
            if (c.windowOverTheWholeScreen)
                EXPECT_EQ(bar.center().x(), inner.center().x()) << "nowhere is free: the top centre";
            else
                EXPECT_FALSE(bar.intersects(window->frameGeometry()));
        }
        control->setScreenSharingEnabled(false);
    }
}

TEST(ControlSharingTest, RefusedStartsLeaveTheStateAlone)
{
    auto control = makeControl();
    const ScreenCaptureTarget before = control->captureTarget();
    {
        testkit::LogCapture log;
        control->startCapturingTarget(ScreenCaptureTarget());
        EXPECT_TRUE(log.containsSubstring(QStringLiteral("Cant start capture - capture target is invalid:")));
        EXPECT_FALSE(control->isScreenSharingEnabled());
        EXPECT_EQ(control->captureTarget().desktopSubRect(), before.desktopSubRect());
    }
    control->startCapturingTarget(ScreenCaptureTarget(QRect(100, 100, 500, 300)));
    ASSERT_TRUE(control->isScreenSharingEnabled());
    testkit::LogCapture log;
    // A running share is not replaced by a new target: the region stays, and no floating bar
    // appears for the refused screen.
    control->startCapturingTarget(ScreenCaptureTarget(QGuiApplication::primaryScreen()));
    EXPECT_TRUE(log.containsSubstring(QStringLiteral("Cant start window capture - screen sharing is active")));
    EXPECT_EQ(control->captureTarget().type(), ScreenCaptureTarget::DesktopSubRect);
    EXPECT_EQ(control->captureTarget().desktopSubRect(), QRect(100, 100, 500, 300));
    EXPECT_EQ(control->floatingToolBar(), nullptr);
}

TEST(ControlSharingTest, AnActivationWithAGoneWindowRollsBackOnTheNextTurn)
{
    auto control = makeControl();
    auto window = std::make_unique<QWidget>();
    window->setGeometry(50, 50, 200, 150);
    window->show();
    ASSERT_TRUE(testkit::waitUntil([&] { return window->windowHandle() && window->windowHandle()->isExposed(); }));
    control->startCapturingTarget(ScreenCaptureTarget(static_cast<unsigned long long>(window->winId())));
    ASSERT_TRUE(control->isScreenSharingEnabled());
    ASSERT_EQ(control->captureTarget().type(), ScreenCaptureTarget::Window);
    // Sharing paused by the host (the action unchecked quietly), then the window goes.
    auto *action = control->actions()->m_enableScreenSharingAction;
    {
        // With its signals blocked the action reads as off while the control does not run its
        // switch-off path, so the window target stays in place instead of falling back to a
        // region.
        const QSignalBlocker blocker(action);
        action->setChecked(false);
    }
    window.reset();
    // The target turns invalid once the window is destroyed; the loop runs first so that the
    // removal is processed.
    testkit::processEventsFor(50);
    ASSERT_FALSE(control->captureTarget().isValid());

    testkit::LogCapture log;
    QSignalSpy enabled(control.get(), &ScreenSharingControl::screenSharingEnabledChanged);
    control->setScreenSharingEnabled(true);
    EXPECT_TRUE(log.containsSubstring(QStringLiteral("Capture target is invalid:")));
    // The call itself does not undo the activation: sharing still reads as on when it returns,
    // with no signal sent. The rollback comes from the event loop and sends a single false, so
    // listeners never hear a true.
    EXPECT_TRUE(control->isScreenSharingEnabled());
    EXPECT_EQ(enabled.count(), 0);
    ASSERT_TRUE(testkit::waitUntil([&] { return !control->isScreenSharingEnabled(); }));
    ASSERT_EQ(enabled.count(), 1);
    EXPECT_FALSE(enabled.first().first().toBool());
    EXPECT_EQ(control->captureTarget().type(), ScreenCaptureTarget::DesktopSubRect);
    EXPECT_TRUE(control->isVisible());
}

TEST(ControlSharingTest, OnlyTheLastGrantAskedBeforeTheResultIsMade)
{
    testkit::ScriptedApplicationPermissions permissions;
    // An undetermined status makes a grant wait for an answer, which this test withholds until
    // both requests are in.
    permissions.setStatus(ApplicationPermissionStatus::NotDetermined);
    TestNeeds needs;
    needs.addViewer(1, QStringLiteral("Ann"));
    needs.addViewer(2, QStringLiteral("Bob"));
    auto control = makeControl(&needs);

    control->setRemoteControlEnabledForViewer(1, true);
    control->setRemoteControlEnabledForViewer(2, true);
    // The second request joins the check already under way and replaces viewer 1 as the one to be
    // granted, so there is a single permission request.
    EXPECT_EQ(permissions.pendingRequestCount(), 1);
    EXPECT_TRUE(needs.calls().isEmpty());
    permissions.answerAll(ApplicationPermissionStatus::Granted);
    ASSERT_TRUE(testkit::waitUntil([&] { return !needs.calls().isEmpty(); }));
    // Leaves time for a late call for viewer 1, which the exact comparison below would then catch.
    testkit::processEventsFor(20);
    EXPECT_EQ(needs.calls(), (QList<QPair<qint64, bool>>{{2, true}}));
    EXPECT_EQ(needs.screenViewerWithRemoteControlUserIds(), FlatSet<qint64>{2});
    EXPECT_FALSE(control->isRemoteControlCheckPending());
    // Granting resumed sharing, reset held input and ticked the button.
    EXPECT_TRUE(control->isScreenSharingEnabled());
    EXPECT_TRUE(control->actions()->m_giveRemoteControlAction->isChecked());
    EXPECT_EQ(control->frameColor(), QColor(240, 0, 240));
}

TEST(ControlSharingTest, AWithdrawalBeforeTheResultLeavesNoGrant)
{
    testkit::ScriptedApplicationPermissions permissions;
    permissions.setStatus(ApplicationPermissionStatus::NotDetermined);
    TestNeeds needs;
    needs.addViewer(1, QStringLiteral("Ann"));
    auto control = makeControl(&needs);

    control->setRemoteControlEnabledForViewer(1, true);
    control->setRemoteControlEnabledForViewer(1, false);
    // A withdrawal needs no permission, so it is passed on at once, even though the grant it
    // cancels never was.
    EXPECT_EQ(needs.calls(), (QList<QPair<qint64, bool>>{{1, false}}));
    permissions.answerAll(ApplicationPermissionStatus::Granted);
    // The late approval must add nothing. There is no event to wait for, so the loop simply runs
    // for 50 ms before the list is compared again.
    testkit::processEventsFor(50);
    EXPECT_EQ(needs.calls(), (QList<QPair<qint64, bool>>{{1, false}}));
    EXPECT_TRUE(needs.screenViewerWithRemoteControlUserIds().isEmpty());
    EXPECT_FALSE(control->isRemoteControlCheckPending());
}

TEST(ControlSharingTest, ARefusalRereadsTheGrantsOnceAndShowsTheMessageOverTheFloatingBar)
{
    testkit::ScriptedApplicationPermissions permissions;
    permissions.setStatus(ApplicationPermissionStatus::Denied);
    TestNeeds needs;
    needs.addViewer(1, QStringLiteral("Ann"));
    auto control = makeControl(&needs);
    control->startCapturingTarget(ScreenCaptureTarget(QGuiApplication::primaryScreen()));
    ASSERT_NE(control->floatingToolBar(), nullptr);
    // No grant is changed by the refusal, as the empty call list shows; the signal is there to
    // have the grants read again, and it must come once.
    QSignalSpy reread(&needs, &ScreenSharingControlNeeds::screenViewerWithRemoteControlUserIdsChanged);

    control->setRemoteControlEnabledForViewer(1, true);
    permissions.answerAll(ApplicationPermissionStatus::Denied);
    ASSERT_TRUE(testkit::waitUntil([&] { return reread.count() == 1; }));
    testkit::processEventsFor(20);
    EXPECT_EQ(reread.count(), 1);
    EXPECT_TRUE(needs.calls().isEmpty());
    EXPECT_FALSE(control->actions()->m_giveRemoteControlAction->isChecked());

    // The frame is hidden during a screen share, so the message has to belong to the floating bar
    // to be seen; the next check makes sure the frame did not get one too.
    auto *box = control->floatingToolBar()->findChild<MConfirmationBox *>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(control->findChildren<MConfirmationBox *>(QString(), Qt::FindDirectChildrenOnly).size(), 0);
    EXPECT_TRUE(permissions.settingsOpened().isEmpty());
    // Settings open on the yes action and not with the message itself, hence the check for an
    // empty list beforehand.
    box->yesAction()->trigger();
    ASSERT_TRUE(testkit::waitUntil([&] { return !permissions.settingsOpened().isEmpty(); }));
    EXPECT_EQ(permissions.settingsOpened().first(), ApplicationPermissionTarget::RemoteControl);
}

TEST(ControlSharingTest, AWindowTargetGivesNoRemoteControl)
{
    testkit::ScriptedApplicationPermissions permissions;
    TestNeeds needs;
    needs.addViewer(1, QStringLiteral("Ann"));
    auto control = makeControl(&needs);
    QWidget window;
    window.setGeometry(50, 50, 200, 150);
    window.show();
    ASSERT_TRUE(testkit::waitUntil([&] { return window.windowHandle() && window.windowHandle()->isExposed(); }));
    control->startCapturingTarget(ScreenCaptureTarget(static_cast<unsigned long long>(window.winId())));
    ASSERT_EQ(control->captureTarget().type(), ScreenCaptureTarget::Window);

    testkit::LogCapture log;
    control->setRemoteControlEnabledForViewer(1, true);
    EXPECT_TRUE(log.containsSubstring(QStringLiteral("Capture target is invalid for remote control:")));
    testkit::processEventsFor(50);
    // The refusal comes before the permission is even looked up, so the user is not asked for
    // something a window share cannot use.
    EXPECT_TRUE(permissions.statusQueries().isEmpty());
    EXPECT_TRUE(needs.calls().isEmpty());
    // The window is declared after the control and so is destroyed first; ending the share here
    // keeps that loss out of the test.
    control->setScreenSharingEnabled(false);
}

TEST(ControlSharingTest, SwitchingOffOrClosingWithdrawsEveryGrant)
{
    TestNeeds needs;
    for (qint64 id : {1, 2, 3})
        needs.addViewer(id, QStringLiteral("Viewer %1").arg(id));
    auto control = makeControl(&needs);
    control->startCapturingTarget(ScreenCaptureTarget(QRect(100, 100, 500, 300)));
    control->setSoundSharingEnabled(true);
    needs.setGrantsFromHost({1, 3});
    ASSERT_TRUE(control->isRemoteControlEnabled());

    control->setScreenSharingEnabled(false);
    EXPECT_TRUE(needs.screenViewerWithRemoteControlUserIds().isEmpty());
    // One call for each viewer that held a grant, in id order; viewer 2 had none and gets no call.
    EXPECT_EQ(needs.calls(), (QList<QPair<qint64, bool>>{{1, false}, {3, false}}));
    // A withdrawal does not switch sharing back on.
    EXPECT_FALSE(control->isScreenSharingEnabled());
    EXPECT_FALSE(control->isSoundSharingEnabled());
    EXPECT_EQ(control->frameColor(), QColor(32, 144, 192));

    needs.setGrantsFromHost({2});
    // A grant arriving from the host switches sharing back on, unlike the withdrawals above.
    EXPECT_TRUE(control->isScreenSharingEnabled());
    needs.clearCalls();
    // Destruction withdraws the remaining grant through needs, so needs must still exist at this
    // point.
    control.reset();
    EXPECT_EQ(needs.calls(), (QList<QPair<qint64, bool>>{{2, false}}));
    EXPECT_TRUE(needs.screenViewerWithRemoteControlUserIds().isEmpty());
}

TEST(ControlSharingTest, ViewerInputIsReplayedOnlyWhileSharingAndNotDragging)
{
    auto control = makeControl();
    const QRect region(100, 100, 500, 300);
    control->startCapturingTarget(ScreenCaptureTarget(region));
    RemoteInputHandler *handler = control->remoteInputHandler();
    ASSERT_NE(handler, nullptr);

    control->remoteViewerInputEvent(RemoteViewerMouseEvent(7, QPoint(10, 20), Qt::NoButton));
    // Viewer positions are relative to the captured region: (10, 20) lands at (110, 120) on the
    // desktop.
    EXPECT_EQ(handler->lastMousePos(), region.topLeft() + QPoint(10, 20));

    control->setScreenSharingEnabled(false);
    control->remoteViewerInputEvent(RemoteViewerMouseEvent(7, QPoint(30, 40), Qt::NoButton));
    EXPECT_NE(handler->lastMousePos(), region.topLeft() + QPoint(30, 40));

    control->setScreenSharingEnabled(true);
    const QPoint press = control->mapFromGlobal(control->geometry().topLeft() + QPoint(3, 3));
    // A press 3 pixels inside the corner falls on the ring and starts a drag or resize. sendEvent
    // delivers synchronously, so the state can be checked without waiting.
    QMouseEvent down(QEvent::MouseButtonPress, QPointF(press), QPointF(control->mapToGlobal(press)), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(control.get(), &down);
    ASSERT_TRUE(control->isInDraggingOrResizingState());
    control->remoteViewerInputEvent(RemoteViewerMouseEvent(7, QPoint(50, 60), Qt::NoButton));
    EXPECT_NE(handler->lastMousePos(), region.topLeft() + QPoint(50, 60));
    QMouseEvent up(QEvent::MouseButtonRelease, QPointF(press), QPointF(control->mapToGlobal(press)), Qt::LeftButton,
                   Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(control.get(), &up);
    control->remoteViewerInputEvent(RemoteViewerMouseEvent(7, QPoint(50, 60), Qt::NoButton));
    // The offset is taken from the current target and not from region, so the check holds even if
    // the press and release altered the frame's rectangle.
    EXPECT_EQ(handler->lastMousePos(), control->captureTarget().desktopSubRect().topLeft() + QPoint(50, 60));
}

TEST(ControlSharingTest, ANewGrantReleasesHeldViewerInput)
{
    TestNeeds needs;
    needs.addViewer(1, QStringLiteral("Ann"));
    needs.addViewer(2, QStringLiteral("Bob"));
    auto control = makeControl(&needs);
    control->startCapturingTarget(ScreenCaptureTarget(QRect(100, 100, 500, 300)));
    needs.setGrantsFromHost({1});
    RemoteInputHandler *handler = control->remoteInputHandler();
    control->remoteViewerInputEvent(RemoteViewerMouseEvent(1, QPoint(20, 20), Qt::LeftButton));
    ASSERT_EQ(handler->mouseButtons(), Qt::MouseButtons(Qt::LeftButton));
    // Viewer 1 keeps the grant, yet the button held since the last event is released: adding
    // viewer 2 resets the input, so nothing stays pressed across the change.
    needs.setGrantsFromHost({1, 2});
    EXPECT_EQ(handler->mouseButtons(), Qt::MouseButtons(Qt::NoButton));
}

TEST(ControlSharingTest, TheWindowGoesWithTheWidgetItWasGivenAndWithdrawsItsGrants)
{
    testkit::ScriptedApplicationPermissions permissions;
    permissions.setStatus(ApplicationPermissionStatus::NotDetermined);
    TestNeeds needs;
    needs.addViewer(1, QStringLiteral("Ann"));
    needs.addViewer(2, QStringLiteral("Bob"));
    auto host = std::make_unique<QWidget>();
    // The host does not become the Qt parent, as the next check shows, yet the control has to go
    // when the host does; the QPointer turns null when that happens.
    QPointer<ScreenSharingControl> control = ScreenSharingControl::createImpl(&needs, host.get());
    ASSERT_EQ(control->parent(), nullptr);
    ASSERT_TRUE(control->isVisible());
    control->startCapturingTarget(ScreenCaptureTarget(QRect(100, 100, 400, 300)));
    needs.setGrantsFromHost({2});
    // A grant waits for the permission when the host goes.
    static_cast<ScreenSharingControlImpl *>(control.data())->setRemoteControlEnabledForViewer(1, true);
    needs.clearCalls();
    host.reset();
    ASSERT_TRUE(testkit::waitUntil([&] { return control.isNull(); }));
    // Viewer 2 held a grant, so it is withdrawn. Viewer 1 was still waiting, so there is nothing
    // to take back and no call for it.
    EXPECT_EQ(needs.calls(), (QList<QPair<qint64, bool>>{{2, false}}));
    // The answer arrives after the control is gone and must not turn the waiting request into a
    // grant for viewer 1.
    permissions.answerAll(ApplicationPermissionStatus::Granted);
    testkit::processEventsFor(50);
    EXPECT_TRUE(needs.screenViewerWithRemoteControlUserIds().isEmpty());
}
