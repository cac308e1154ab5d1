#pragma once

#include "ScreenSharingPictureQuality.h"

#include "ScreenCaptureTarget.h"
#include "prime/FlatSet.h"

// What the sharing wizard chose: the target, its quality and sound, and the viewers who
// get remote control. A null result means the wizard was cancelled.
class ScreenSharingWizardResult
{
public:
    ScreenSharingWizardResult() = default;
    ScreenSharingWizardResult(const ScreenCaptureTarget &captureTarget, ScreenSharingPictureQuality pictureQuality,
                              bool isTargetSoundSharingEnabled, const FlatSet<qint64> &userIdsWithRemoteControl,
                              bool isScreenCaptureControlMaximized);

    bool isNull() const { return m_isNull; }
    const ScreenCaptureTarget &captureTarget() const { return m_captureTarget; }
    ScreenSharingPictureQuality pictureQuality() const { return m_pictureQuality; }
    bool isTargetSoundSharingEnabled() const { return m_isTargetSoundSharingEnabled; }
    // Empty unless the target is a screen or a desktop region: a window cannot be steered.
    const FlatSet<qint64> &userIdsWithRemoteControl() const { return m_userIdsWithRemoteControl; }
    bool isScreenCaptureControlMaximized() const { return m_isScreenCaptureControlMaximized; }

private:
    bool m_isNull = true;
    ScreenCaptureTarget m_captureTarget;
    ScreenSharingPictureQuality m_pictureQuality = ScreenSharingPictureQuality::Medium;
    bool m_isTargetSoundSharingEnabled = false;
    FlatSet<qint64> m_userIdsWithRemoteControl;
    bool m_isScreenCaptureControlMaximized = false;
};

Q_DECLARE_METATYPE(ScreenSharingWizardResult)
