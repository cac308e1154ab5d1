/*
 * Tells the remote input handler what it needs from the control window. Two signals are relayed
 * signal to signal, and the rectangle is read from the current capture target on each call, so no
 * copy can go stale.
 */
#include "impl/RemoteInputHandlerNeedsImpl.h"

#include "ScreenSharingControl.h"

namespace screen_sharing_gui_impl {

RemoteInputHandlerNeedsImpl::RemoteInputHandlerNeedsImpl(ScreenSharingControl *control)
    : RemoteInputHandlerNeeds(control)
    , m_control(control)
{
    connect(control, &ScreenSharingControl::screenSharingEnabledChanged, this,
            &RemoteInputHandlerNeeds::screenSharingEnabledChanged);
    connect(control, &ScreenSharingControl::draggingOrResizingStateChanged, this,
            &RemoteInputHandlerNeeds::draggingOrResizingStateChanged);
}

QRect RemoteInputHandlerNeedsImpl::screenCaptureRect() const
{
    return m_control->captureTarget().currentScreenGeometry();
}

} // namespace screen_sharing_gui_impl
