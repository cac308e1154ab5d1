/*
 * Creates the window's actions and decides from platform, target type, sharing and drag mode which
 * of them are visible. Nothing here watches those states, so the window has to call
 * adjustActionsVisibility() after changing one.
 */
#include "impl/ScreenCaptureFrameActions.h"

#include "impl/ScreenSharingControlImpl.h"

#include "desktop/DesktopUtil.h"

namespace screen_sharing_gui_impl {

ScreenCaptureFrameActions::ScreenCaptureFrameActions(ScreenSharingControlImpl *control)
    : QObject(control)
    , m_control(control)
    , m_enableScreenSharingAction(new EnableScreenSharingAction(control, this))
    , m_selectWindowToShareAction(new SelectWindowToShareAction(control, this))
    , m_giveRemoteControlAction(new GiveRemoteControlAction(control, this))
    , m_pictureQualityAction(new PictureQualityAction(control, this))
    , m_enableSoundSharingAction(new EnableSoundSharingAction(control, this))
    , m_maximizeRestoreAction(new MaximizeRestoreAction(control, this))
    , m_closeAction(new CloseAction(control, this))
{
}

void ScreenCaptureFrameActions::adjustActionsVisibility()
{
    const bool w = DesktopUtil::isWayland();
    const ScreenCaptureTarget::Type t = m_control->captureTarget().type();
    const bool d = m_control->isDragAndResizeModeOnly();
    const bool s = m_control->isScreenSharingEnabled();
    const bool region = t == ScreenCaptureTarget::DesktopSubRect;

    // On Wayland this action appears only while sharing runs, so there it can stop sharing but not
    // start it.
    m_enableScreenSharingAction->setVisible(!d && (!w || s));
    m_selectWindowToShareAction->setVisible(!d);
    // Both branches rule out Wayland and the drag-only mode; a region or a whole screen then
    // qualifies, a single window doesn't.
    m_giveRemoteControlAction->setVisible(region ? !w && !d : !d && !w && t == ScreenCaptureTarget::Screen);
    m_maximizeRestoreAction->setVisible(region && !w);
    m_pictureQualityAction->setVisible(!d);
    m_enableSoundSharingAction->setVisible(!d && s);
    m_closeAction->setVisible(!d);
}

} // namespace screen_sharing_gui_impl
