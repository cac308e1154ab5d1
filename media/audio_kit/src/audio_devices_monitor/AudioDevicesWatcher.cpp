/*
 * Keeps the implementation class out of the interface's users: createImpl() hands it out as the
 * abstract type, owned by the given parent.
 */
#include "audio_devices_monitor/AudioDevicesWatcher.h"

#include "audio_devices_monitor/impl/AudioDevicesWatcherImpl.h"

AudioDevicesWatcher::AudioDevicesWatcher(QObject *parent)
    : QObject(parent)
{
}

AudioDevicesWatcher *AudioDevicesWatcher::createImpl(bool isInput, QObject *parent)
{
    return new audio_devices_monitor_impl::AudioDevicesWatcherImpl(isInput, parent);
}
