/*
 * Declares the panel for choosing a voice speaker, which combines a device bar, a test button, a
 * level bar and a volume slider behind the SelectVoiceSpeakerWidget interface. The accessors hand
 * out the panel's own parts as plain pointers, not copies. Show and hide events are overridden, so
 * the panel can react to becoming visible or hidden.
 */
#pragma once

#include "SelectVoiceSpeakerWidget.h"

#include <QPointer>

class AudioDevicesWatcher;
#include "audio_devices_test_kit/AudioOutputTester.h"
class MButton;
class TitleLabel;

namespace media_device_view_kit_impl {

class AudioDevicesBar;
class SignalLevelWidget;
class VolumeSlider;

class SelectVoiceSpeakerWidgetImpl : public SelectVoiceSpeakerWidget
{
    Q_OBJECT

public:
    explicit SelectVoiceSpeakerWidgetImpl(QWidget *parent);

    double voiceSpeakerVolume() const override;
    void setVoiceSpeakerVolume(double volume) override;
    MediaDeviceInfo currentVoiceSpeaker() const override;
    void setCurrentVoiceSpeaker(const MediaDeviceInfo &device) override;

    AudioDevicesWatcher *watcher() const { return m_watcher; }
    AudioOutputTester *tester() const { return m_tester; }
    MButton *testButton() const { return m_testButton; }
    TitleLabel *titleLabel() const { return m_title; }
    AudioDevicesBar *devicesBar() const { return m_devicesBar; }
    SignalLevelWidget *signalLevelWidget() const { return m_signalLevel; }
    VolumeSlider *volumeSlider() const { return m_volume; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void recreateAudioOutputTester();
    void updateTitle();
    void onVolumeChanged();

    AudioDevicesWatcher *m_watcher;
    // Turns null by itself once the tester is destroyed, so callers of tester() must expect null.
    QPointer<AudioOutputTester> m_tester;
    MButton *m_testButton;
    TitleLabel *m_title;
    AudioDevicesBar *m_devicesBar;
    SignalLevelWidget *m_signalLevel;
    VolumeSlider *m_volume;
};

} // namespace media_device_view_kit_impl
