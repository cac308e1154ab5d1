/*
 * Checks which actions the sharing control offers in a Wayland session. An environment variable
 * set during static initialization makes the program take the session for Wayland. The tests then
 * compare the visibility of seven actions as one list through the stages of a share, and the
 * buttons of the startup widget with the control's own actions. Both work on a real, exposed
 * window without a host.
 */
#include "ScreenSharingControl.h"
#include "impl/ScreenCaptureFrameActions.h"
#include "impl/ScreenSharingControlImpl.h"
#include "impl/StartupWidget.h"

#include "desktop/DesktopUtil.h"
#include "widgets/button/MButton.h"

#include "testkit/EventLoopWait.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>

using namespace screen_sharing_gui_impl;

namespace {

// Before anything asks for the session type.
const bool waylandSession = [] {
    // Initializers at namespace scope run before main(), so the variable is already set when a
    // test body first asks DesktopUtil.
    qputenv("WAYLAND_DISPLAY", "wayland-test");
    return true;
}();

std::unique_ptr<ScreenSharingControlImpl> makeControl()
{
    // The null parent leaves the unique_ptr as the only owner of the control.
    auto control = std::unique_ptr<ScreenSharingControlImpl>(
        static_cast<ScreenSharingControlImpl *>(ScreenSharingControl::createImpl(nullptr, nullptr)));
    QWidget *window = control.get();
    testkit::waitUntil([window] { return window->windowHandle() && window->windowHandle()->isExposed(); });
    return control;
}

// enable, select, give remote control, maximize, quality, audio, close
QList<bool> visibility(const ScreenCaptureFrameActions *a)
{
    return {a->m_enableScreenSharingAction->isVisible(), a->m_selectWindowToShareAction->isVisible(),
            a->m_giveRemoteControlAction->isVisible(),   a->m_maximizeRestoreAction->isVisible(),
            a->m_pictureQualityAction->isVisible(),      a->m_enableSoundSharingAction->isVisible(),
            a->m_closeAction->isVisible()};
}

} // namespace

TEST(WaylandControlTest, NoRemoteControlNoMaximizeAndNoRestartOnceOff)
{
    ASSERT_TRUE(waylandSession);
    ASSERT_TRUE(DesktopUtil::isWayland());
    auto control = makeControl();
    ScreenCaptureFrameActions *actions = control->actions();
    using V = QList<bool>;

    // Before a capture only window selection, picture quality and closing are offered.
    EXPECT_EQ(visibility(actions), (V{false, true, false, false, true, false, true}));
    control->setDragAndResizeModeOnly(true);
    EXPECT_EQ(visibility(actions), (V{false, false, false, false, false, false, false}));
    control->setDragAndResizeModeOnly(false);

    // Starting with a target directly skips the selection step. It turns sharing on, which adds
    // the enable and sound actions, while remote control and maximize stay hidden even for a whole
    // screen.
    control->startCapturingTarget(ScreenCaptureTarget(QGuiApplication::primaryScreen()));
    ASSERT_TRUE(control->isScreenSharingEnabled());
    EXPECT_EQ(visibility(actions), (V{true, true, false, false, true, true, true}));

    control->setScreenSharingEnabled(false);
    // Stopping returns to the first list. The enable action is gone again, so a new share has to
    // start from window selection.
    EXPECT_EQ(visibility(actions), (V{false, true, false, false, true, false, true}));
}

TEST(WaylandControlTest, StartupWidgetOffersOnlyWindowAndQuality)
{
    ASSERT_TRUE(DesktopUtil::isWayland());
    auto control = makeControl();
    QList<QAction *> bound;
    for (MButton *button : control->startupWidget()->buttons())
        bound.append(button->action());
    // Pointers are compared in order, so the buttons must carry the control's own action objects,
    // with none added, missing or swapped.
    EXPECT_EQ(bound, (QList<QAction *>{control->actions()->m_selectWindowToShareAction,
                                       control->actions()->m_pictureQualityAction}));
}
