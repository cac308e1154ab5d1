/*
 * Checks the actions of the screen sharing frame: which are visible, what they say, and what
 * triggering them or clicking their buttons does to sharing, viewer grants and the target picker.
 * Each test builds its own control with makeControl, changes its state through setters, triggers
 * or simulated clicks, and then reads back the actions, a signal spy or the calls recorded by
 * TestNeeds. Effects that come through the event loop are polled with waitUntil, while effects
 * that must be immediate are checked right after the call. Where nothing may happen, events are
 * pumped for a short while first, so that a late reaction would still be seen.
 */
#include "ControlTestSupport.h"

#include "ScreenCaptureTargetPickerDialog.h"
#include "impl/RemoteControlContextMenu.h"
#include "impl/ScreenCaptureFrameActions.h"
#include "impl/StartupWidget.h"
#include "impl/ToolBar.h"
#include "impl/ToolBarButton.h"

#include "desktop/DesktopUtil.h"
#include "testkit/ScriptedApplicationPermissions.h"
#include "testkit/WidgetClick.h"

#include <QApplication>

#include <gtest/gtest.h>

using namespace control_test;
using namespace screen_sharing_gui_impl;

namespace {

// enable, select, give remote control, maximize, quality, audio, close
QList<bool> visibility(const ScreenCaptureFrameActions *a)
{
    // The expected lists in the visibility test are compared by position, so adding or moving an
    // entry here means changing every one of them in step.
    return {a->m_enableScreenSharingAction->isVisible(), a->m_selectWindowToShareAction->isVisible(),
            a->m_giveRemoteControlAction->isVisible(),   a->m_maximizeRestoreAction->isVisible(),
            a->m_pictureQualityAction->isVisible(),      a->m_enableSoundSharingAction->isVisible(),
            a->m_closeAction->isVisible()};
}

// Hidden menus are left out, so one that has been closed but not yet destroyed does not count as
// open.
QList<RemoteControlContextMenu *> openViewerMenus(QWidget *control)
{
    QList<RemoteControlContextMenu *> menus;
    for (RemoteControlContextMenu *menu : control->findChildren<RemoteControlContextMenu *>())
        if (menu->isVisible())
            menus.append(menu);
    return menus;
}

} // namespace

TEST(ControlActionsTest, VisibilityByTargetModeAndSharing)
{
    // The lists expected below are the ones for a session other than Wayland, so the test stops
    // here instead of reporting misleading differences.
    ASSERT_FALSE(DesktopUtil::isWayland());
    auto control = makeControl();
    ScreenCaptureFrameActions *actions = control->actions();
    QWidget window;
    window.setGeometry(50, 50, 200, 150);
    window.show();
    // A widget has no windowHandle until its native window exists, hence the null check first.
    // Waiting for exposure makes sure the window is really on screen before its id serves as a
    // capture target.
    ASSERT_TRUE(testkit::waitUntil([&] { return window.windowHandle() && window.windowHandle()->isExposed(); }));

    using V = QList<bool>;
    // Region, nothing shared yet.
    EXPECT_EQ(visibility(actions), (V{true, true, true, true, true, false, true}));
    // In this mode only the fourth entry, maximize, stays visible. The mode is switched off again
    // afterwards so that the sharing cases start from the normal frame.
    control->setDragAndResizeModeOnly(true);
    EXPECT_EQ(visibility(actions), (V{false, false, false, true, false, false, false}));
    control->setDragAndResizeModeOnly(false);

    // Compared with the idle region above, only the sixth entry changes: sharing audio becomes
    // available once something is shared. Each case then stops sharing, so the next target starts
    // from the same idle state.
    control->startCapturingTarget(ScreenCaptureTarget(QRect(100, 100, 400, 300)));
    EXPECT_EQ(visibility(actions), (V{true, true, true, true, true, true, true}));
    control->setScreenSharingEnabled(false);

    // A whole screen hides just the maximize action; the window target after it hides giving
    // remote control as well.
    control->startCapturingTarget(ScreenCaptureTarget(QGuiApplication::primaryScreen()));
    EXPECT_EQ(visibility(actions), (V{true, true, true, false, true, true, true}));
    control->setScreenSharingEnabled(false);

    control->startCapturingTarget(ScreenCaptureTarget(static_cast<unsigned long long>(window.winId())));
    EXPECT_EQ(visibility(actions), (V{true, true, false, false, true, true, true}));
    control->setScreenSharingEnabled(false);
}

TEST(ControlActionsTest, TextsAndIconsFollowTheState)
{
    auto control = makeControl();
    ScreenCaptureFrameActions *actions = control->actions();
    EXPECT_EQ(actions->m_enableScreenSharingAction->text(), QStringLiteral("Start Screen Sharing"));
    EXPECT_EQ(actions->m_maximizeRestoreAction->text(), QStringLiteral("Maximize"));
    EXPECT_EQ(actions->m_selectWindowToShareAction->text(), QStringLiteral("Select Window"));
    EXPECT_EQ(actions->m_giveRemoteControlAction->text(), QStringLiteral("Give Remote Control"));
    EXPECT_EQ(actions->m_pictureQualityAction->text(), QStringLiteral("Picture Quality"));
    EXPECT_EQ(actions->m_enableSoundSharingAction->text(), QStringLiteral("Share audio"));
    EXPECT_EQ(actions->m_closeAction->text(), QStringLiteral("Close"));
    EXPECT_TRUE(actions->m_selectWindowToShareAction->svgIcon().isNull());
    // Kept as the reference for the unmaximized state: the icon has to differ from it while
    // maximized and equal it again after the restore.
    const SvgIcon maximizeIcon = actions->m_maximizeRestoreAction->svgIcon();

    control->setScreenSharingEnabled(true);
    control->setScreenCaptureFrameMaximized(true);
    EXPECT_EQ(actions->m_enableScreenSharingAction->text(), QStringLiteral("Stop Screen Sharing"));
    EXPECT_EQ(actions->m_maximizeRestoreAction->text(), QStringLiteral("Restore"));
    EXPECT_FALSE(actions->m_maximizeRestoreAction->svgIcon() == maximizeIcon);
    control->setScreenCaptureFrameMaximized(false);
    EXPECT_TRUE(actions->m_maximizeRestoreAction->svgIcon() == maximizeIcon);
}

TEST(ControlActionsTest, GiveRemoteControlByNumberOfViewers)
{
    // The scripted permissions and the needs are declared before the control, so they are in place
    // when it is built and, as locals die in reverse order, outlive it.
    testkit::ScriptedApplicationPermissions permissions;
    TestNeeds needs;
    auto control = makeControl(&needs);
    ToolBarButton *button = control->toolBar()->remoteControlButton();
    ASSERT_TRUE(button->isVisible());

    // Nobody watches: nothing happens.
    testkit::leftClick(button);
    // There is no event to wait for when nothing should happen, so the loop runs for 30 ms to let
    // a wrong call or menu show up.
    testkit::processEventsFor(30);
    EXPECT_TRUE(needs.calls().isEmpty());
    EXPECT_FALSE(button->isChecked());
    EXPECT_TRUE(openViewerMenus(control.get()).isEmpty());

    // One viewer: a click flips that viewer's grant, no menu.
    needs.addViewer(4, QStringLiteral("Ann"));
    testkit::leftClick(button);
    // The grant arrives through the event loop and has to be polled for. Taking it back, by the
    // second click below, is expected to be done by the time the click returns, so that check does
    // not wait.
    ASSERT_TRUE(testkit::waitUntil([&] { return !needs.calls().isEmpty(); }));
    EXPECT_EQ(needs.calls().last(), (QPair<qint64, bool>{4, true}));
    EXPECT_TRUE(button->isChecked());
    EXPECT_TRUE(control->actions()->m_giveRemoteControlAction->isChecked());
    testkit::leftClick(button);
    EXPECT_EQ(needs.calls().last(), (QPair<qint64, bool>{4, false}));
    EXPECT_FALSE(button->isChecked());
    EXPECT_TRUE(openViewerMenus(control.get()).isEmpty());

    // Two viewers: a menu, and the button keeps its state.
    needs.addViewer(5, QStringLiteral("Bob"));
    // Drops the two calls of the single-viewer part; otherwise the empty list expected below could
    // not show that this click sent nothing.
    needs.clearCalls();
    testkit::leftClick(button);
    ASSERT_TRUE(testkit::waitUntil([&] { return openViewerMenus(control.get()).size() == 1; }));
    EXPECT_FALSE(button->isChecked());
    EXPECT_TRUE(needs.calls().isEmpty());
    openViewerMenus(control.get()).first()->close();
}

TEST(ControlActionsTest, SoundAndClose)
{
    auto control = makeControl();
    QSignalSpy sound(control.get(), &ScreenSharingControl::soundSharingEnabledChanged);
    control->setSoundSharingEnabled(true);
    ASSERT_EQ(sound.count(), 1);
    EXPECT_TRUE(sound.first().first().toBool());
    EXPECT_TRUE(control->isSoundSharingEnabled());

    control->startCapturingTarget(ScreenCaptureTarget(QRect(100, 100, 400, 300)));
    QList<QString> order;
    // The slot runs inside the close trigger and notes whether the window was still visible at
    // that moment. The text "sharing 0, visible 1" therefore proves the order: sharing ends first,
    // and only then is the window hidden.
    QObject::connect(control.get(), &ScreenSharingControl::screenSharingEnabledChanged, [&](bool enabled) {
        order.append(QStringLiteral("sharing %1, visible %2").arg(enabled).arg(control->isVisible()));
    });
    control->actions()->m_closeAction->trigger();
    EXPECT_EQ(order, (QList<QString>{QStringLiteral("sharing 0, visible 1")}));
    EXPECT_FALSE(control->isVisible());
}

TEST(ControlActionsTest, StartupButtonsOutsideWayland)
{
    auto control = makeControl();
    ScreenCaptureFrameActions *actions = control->actions();
    QList<QAction *> bound;
    for (MButton *button : control->startupWidget()->buttons())
        bound.append(button->action());
    // The lists hold pointers, so this checks that the buttons are bound to the very same action
    // objects, in this order, and not just to actions with equal texts.
    EXPECT_EQ(bound, (QList<QAction *>{actions->m_enableScreenSharingAction, actions->m_selectWindowToShareAction,
                                       actions->m_giveRemoteControlAction, actions->m_pictureQualityAction}));
    EXPECT_EQ(control->startupWidget()->buttons().first()->text(), QStringLiteral("Start Screen Sharing"));
}

TEST(ControlActionsTest, SelectWindowHidesTheFrameUntilThePickerIsDone)
{
    auto control = makeControl();
    QSignalSpy selected(control.get(), &ScreenSharingControl::captureTargetSelected);
    // Searches the application's top-level widgets for the dialog. The result is a QPointer, which
    // turns null when the dialog is deleted, so later isNull checks tell that it was destroyed and
    // not merely closed.
    auto findPicker = [] {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *picker = qobject_cast<ScreenCaptureTargetPickerDialog *>(widget))
                return QPointer<ScreenCaptureTargetPickerDialog>(picker);
        return QPointer<ScreenCaptureTargetPickerDialog>();
    };

    // Closed without a choice: the frame comes back once the picker is gone.
    control->actions()->m_selectWindowToShareAction->trigger();
    QPointer<ScreenCaptureTargetPickerDialog> picker = findPicker();
    ASSERT_FALSE(picker.isNull());
    EXPECT_FALSE(control->isVisible());
    picker->close();
    // Waits for both conditions together, because the dialog's deletion and the frame's return are
    // only due once the event loop has run.
    ASSERT_TRUE(testkit::waitUntil([&] { return picker.isNull() && control->isVisible(); }));
    EXPECT_EQ(selected.count(), 0);

    // A choice brings it back at once and reports the target.
    control->actions()->m_selectWindowToShareAction->trigger();
    picker = findPicker();
    ASSERT_FALSE(picker.isNull());
    EXPECT_FALSE(control->isVisible());
    // Emits the dialog's signal directly instead of clicking inside it, so only the control's
    // reaction to a choice is tested. That reaction has to be finished when emit returns, as
    // nothing below waits for it.
    emit picker->screenCaptureTargetPicked(ScreenCaptureTarget(QGuiApplication::primaryScreen()));
    EXPECT_TRUE(control->isVisible());
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected.first().first().value<ScreenCaptureTarget>().type(), ScreenCaptureTarget::Screen);
    // From here on the test makes sure that the picker's end does not show the frame a second time
    // after a choice. The frame is hidden by hand and its Show events are counted until the picker
    // is gone.
    int shows = 0;
    struct ShowCounter : QObject
    {
        int *count;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Show)
                ++*count;
            return false;
        }
    } counter;
    // The pointer has no initial value, so it must be set before the filter is installed and the
    // first event can reach it.
    counter.count = &shows;
    control->installEventFilter(&counter);
    control->hide();
    // The choice may already have led to the dialog's deletion, hence the check before closing it.
    if (picker)
        picker->close();
    testkit::waitUntil([&] { return picker.isNull(); });
    testkit::processEventsFor(50);
    EXPECT_EQ(shows, 0);
    control->removeEventFilter(&counter);
}
