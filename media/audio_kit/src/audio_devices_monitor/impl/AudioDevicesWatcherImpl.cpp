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
    takeAvailableAudioDevices();
    setCurrentAudioDevice(m_preferredAudioDevice);
    m_preferredAudioDevice = m_currentAudioDevice;
    connect(m_monitor, &AudioDevicesMonitor::availableAudioDevicesChanged, this,
            &AudioDevicesWatcherImpl::onAvailableAudioDevicesChanged);
}

void AudioDevicesWatcherImpl::takeAvailableAudioDevices()
{
    m_devices = availableAudioDevices();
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
    // Chosen from a fresh list, as the sound server sees it now.
    const MediaDeviceInfoList previous = m_devices;
    takeAvailableAudioDevices();
    if (m_devices != previous)
        emit availableAudioDevicesChanged();
    setCurrentAudioDevice(m_preferredAudioDevice);
}

void AudioDevicesWatcherImpl::onAvailableAudioDevicesChanged()
{
    // Listeners hear that the list changed, with the new list in place, before they hear
    // of the current device.
    takeAvailableAudioDevices();
    emit availableAudioDevicesChanged();
    setCurrentAudioDevice(m_preferredAudioDevice);
}

void AudioDevicesWatcherImpl::setCurrentAudioDevice(const MediaDeviceInfo &wanted)
{
    const MediaDeviceInfoList &devices = m_devices;
    const MediaDeviceInfo chosen = devices.contains(wanted) ? wanted : devices.findNearestMediaDeviceInfoTo(wanted);
    if (chosen == m_currentAudioDevice)
        return;
    m_currentAudioDevice = chosen;
    emit currentAudioDeviceChanged();
}

} // namespace audio_devices_monitor_impl
