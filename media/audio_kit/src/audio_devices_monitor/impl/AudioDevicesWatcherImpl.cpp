#include "audio_devices_monitor/impl/AudioDevicesWatcherImpl.h"

#include "audio_devices/AudioInput.h"
#include "audio_devices/AudioOutput.h"
#include "audio_devices_monitor/AudioDevicesMonitor.h"

namespace audio_devices_monitor_impl {

AudioDevicesWatcherImpl::AudioDevicesWatcherImpl(bool isInput, QObject *parent)
    : AudioDevicesWatcher(parent)
    , m_monitor(new AudioDevicesMonitor(this))
    , m_isInput(isInput)
{
    // A new watcher prefers whatever is chosen for the default: the first entry.
    setCurrentAudioDevice(m_preferredAudioDevice);
    m_preferredAudioDevice = m_currentAudioDevice;
    // Listeners hear that the list changed before they hear of the current device.
    connect(m_monitor, &AudioDevicesMonitor::availableAudioDevicesChanged, this,
            &AudioDevicesWatcher::availableAudioDevicesChanged);
    connect(m_monitor, &AudioDevicesMonitor::availableAudioDevicesChanged, this,
            &AudioDevicesWatcherImpl::onAvailableAudioDevicesChanged);
}

MediaDeviceInfoList AudioDevicesWatcherImpl::availableAudioDevices() const
{
    return m_isInput ? AudioInput::availableAudioDevices() : AudioOutput::availableAudioDevices();
}

void AudioDevicesWatcherImpl::setPreferredAudioDevice(const MediaDeviceInfo &device)
{
    if (device == m_preferredAudioDevice)
        return;
    m_preferredAudioDevice = device;
    setCurrentAudioDevice(m_preferredAudioDevice);
}

void AudioDevicesWatcherImpl::onAvailableAudioDevicesChanged()
{
    setCurrentAudioDevice(m_preferredAudioDevice);
}

void AudioDevicesWatcherImpl::setCurrentAudioDevice(const MediaDeviceInfo &wanted)
{
    const MediaDeviceInfoList devices = availableAudioDevices();
    const MediaDeviceInfo chosen = devices.contains(wanted) ? wanted : devices.findNearestMediaDeviceInfoTo(wanted);
    if (chosen == m_currentAudioDevice)
        return;
    m_currentAudioDevice = chosen;
    emit currentAudioDeviceChanged();
}

} // namespace audio_devices_monitor_impl
