/*
 * Declares the notification speaker selector: a title, a device bar and a test button around one
 * audio watcher.
 */
#pragma once

#include "SelectNotificationSpeakerWidget.h"

class AudioDevicesWatcher;
class MButton;
class TitleLabel;

namespace media_device_view_kit_impl {

class AudioDevicesBar;

class SelectNotificationSpeakerWidgetImpl : public SelectNotificationSpeakerWidget
{
    Q_OBJECT

public:
    explicit SelectNotificationSpeakerWidgetImpl(QWidget *parent);

    MediaDeviceInfo currentNotificationSpeaker() const override;
    void setCurrentNotificationSpeaker(const MediaDeviceInfo &device) override;

    AudioDevicesWatcher *watcher() const { return m_watcher; }
    TitleLabel *titleLabel() const { return m_title; }
    AudioDevicesBar *devicesBar() const { return m_devicesBar; }
    MButton *testButton() const { return m_testButton; }

private:
    // Declared before m_devicesBar, which is constructed with it. It is the only place where the
    // chosen device is kept.
    AudioDevicesWatcher *m_watcher;
    TitleLabel *m_title;
    AudioDevicesBar *m_devicesBar;
    MButton *m_testButton;
};

} // namespace media_device_view_kit_impl
