/*
 * Builds a non-null result from the wizard's choices and filters the remote control grants by the
 * type of the target.
 */
#include "ScreenSharingWizardResult.h"

ScreenSharingWizardResult::ScreenSharingWizardResult(const ScreenCaptureTarget &captureTarget,
                                                     ScreenSharingPictureQuality pictureQuality,
                                                     bool isTargetSoundSharingEnabled,
                                                     const FlatSet<qint64> &userIdsWithRemoteControl,
                                                     bool isScreenCaptureControlMaximized)
    : m_isNull(false)
    , m_captureTarget(captureTarget)
    , m_pictureQuality(pictureQuality)
    , m_isTargetSoundSharingEnabled(isTargetSoundSharingEnabled)
    , m_isScreenCaptureControlMaximized(isScreenCaptureControlMaximized)
{
    // For any other target type the ids are dropped silently and the set stays empty, so a caller
    // that passes {3, 5} with a window reads back no ids.
    const ScreenCaptureTarget::Type type = captureTarget.type();
    if (type == ScreenCaptureTarget::Screen || type == ScreenCaptureTarget::DesktopSubRect)
        m_userIdsWithRemoteControl = userIdsWithRemoteControl;
}
