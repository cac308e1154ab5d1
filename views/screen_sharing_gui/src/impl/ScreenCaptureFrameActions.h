#pragma once

#include "impl/CloseAction.h"
#include "impl/EnableScreenSharingAction.h"
#include "impl/EnableSoundSharingAction.h"
#include "impl/GiveRemoteControlAction.h"
#include "impl/MaximizeRestoreAction.h"
#include "impl/PictureQualityAction.h"
#include "impl/SelectWindowToShareAction.h"

#include <QObject>

namespace screen_sharing_gui_impl {

class ScreenSharingControlImpl;

// The seven actions of the control window, used directly by the window, its tool bars
// and its startup widget.
class ScreenCaptureFrameActions : public QObject
{
    Q_OBJECT

public:
    explicit ScreenCaptureFrameActions(ScreenSharingControlImpl *control);

    // Which actions a user may see in the window's current state.
    void adjustActionsVisibility();

    ScreenSharingControlImpl *m_control;
    EnableScreenSharingAction *m_enableScreenSharingAction;
    SelectWindowToShareAction *m_selectWindowToShareAction;
    GiveRemoteControlAction *m_giveRemoteControlAction;
    PictureQualityAction *m_pictureQualityAction;
    EnableSoundSharingAction *m_enableSoundSharingAction;
    MaximizeRestoreAction *m_maximizeRestoreAction;
    CloseAction *m_closeAction;
};

} // namespace screen_sharing_gui_impl
