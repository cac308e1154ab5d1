/*
 * Declares the microphone selector, whose device comes from a watcher, whose gain comes from a
 * slider and whose level display is fed by a short-lived tester.
 */
#pragma once

#include "SelectMicrophoneWidget.h"

#include <QPointer>

class AudioDevicesWatcher;
#include "audio_devices_test_kit/AudioInputTester.h"
class TitleLabel;

namespace media_device_view_kit_impl {

class AudioDevicesBar;
class SignalLevelWidget;
class VolumeSlider;

class SelectMicrophoneWidgetImpl : public SelectMicrophoneWidget
{
    Q_OBJECT

public:
    explicit SelectMicrophoneWidgetImpl(QWidget *parent);

    MediaDeviceInfo currentMicrophone() const override;
    void setCurrentMicrophone(const MediaDeviceInfo &device) override;
    double microphoneGain() const override;
    void setMicrophoneGain(double gain) override;

    AudioDevicesWatcher *watcher() const { return m_watcher; }
    AudioInputTester *tester() const { return m_tester; }
    TitleLabel *titleLabel() const { return m_title; }
    AudioDevicesBar *devicesBar() const { return m_devicesBar; }
    SignalLevelWidget *signalLevelWidget() const { return m_signalLevel; }
    VolumeSlider *volumeSlider() const { return m_volume; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void recreateAudioInputTester();
    void updateTitle();
    void onVolumeChanged();

    // Declared before m_devicesBar because the bar is constructed with it, and members are
    // initialised in the order of declaration.
    AudioDevicesWatcher *m_watcher;
    // Owned as a child of the widget but often deleted earlier, on hiding or a device change. The
    // QPointer then turns null, so tester() returns null while no test runs.
    QPointer<AudioInputTester> m_tester;
    TitleLabel *m_title;
    AudioDevicesBar *m_devicesBar;
    SignalLevelWidget *m_signalLevel;
    // Holds the gain that microphoneGain() returns.
    VolumeSlider *m_volume;
};

} // namespace media_device_view_kit_impl
