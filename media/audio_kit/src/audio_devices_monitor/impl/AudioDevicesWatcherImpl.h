/*
 * Picks the current device from a cached list. A change notice and a new preference take the same
 * path: refresh the list, announce it, then choose again.
 */
#pragma once

#include "audio_devices_monitor/AudioDevicesWatcher.h"

class AudioDevicesMonitor;

namespace audio_devices_monitor_impl {

class AudioDevicesWatcherImpl : public AudioDevicesWatcher
{
    Q_OBJECT

public:
    AudioDevicesWatcherImpl(bool isInput, QObject *parent);

    bool isInput() const override { return m_isInput; }
    const MediaDeviceInfo &currentAudioDevice() const override { return m_currentAudioDevice; }
    void setPreferredAudioDevice(const MediaDeviceInfo &device) override;
    MediaDeviceInfoList availableAudioDevices() const override;
    bool hasAudioDevices() const override { return m_devices.size() > 1; }

private slots:
    void onAvailableAudioDevicesChanged();

private:
    // Takes the wanted device if listed, else the nearest to it, and emits only when the choice
    // differs from the current one.
    void setCurrentAudioDevice(const MediaDeviceInfo &wanted);
    void takeAvailableAudioDevices();

    AudioDevicesMonitor *m_monitor;
    bool m_isInput;
    // Kept while its device is absent, so that the device becomes current again on its return.
    MediaDeviceInfo m_preferredAudioDevice;
    MediaDeviceInfo m_currentAudioDevice;
    // The list last asked for; the first entry is the system-default pseudo device.
    MediaDeviceInfoList m_devices;
};

} // namespace audio_devices_monitor_impl
