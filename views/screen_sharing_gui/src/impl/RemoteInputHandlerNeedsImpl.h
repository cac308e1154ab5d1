#pragma once

#include "screen_remote_control/RemoteInputHandlerNeeds.h"

class ScreenSharingControl;

namespace screen_sharing_gui_impl {

// The remote input handler's view of the control window: the shared rectangle, and the
// window's sharing and dragging state passed straight on.
class RemoteInputHandlerNeedsImpl : public RemoteInputHandlerNeeds
{
    Q_OBJECT

public:
    explicit RemoteInputHandlerNeedsImpl(ScreenSharingControl *control);

    QRect screenCaptureRect() const override;

private:
    ScreenSharingControl *m_control;
};

} // namespace screen_sharing_gui_impl
