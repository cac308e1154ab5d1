#include "impl/AudioDevicesBar.h"

#include "impl/AudioDevicesMenu.h"

#include "audio_devices_monitor/AudioDevicesWatcher.h"

namespace media_device_view_kit_impl {

AudioDevicesBar::AudioDevicesBar(AudioDevicesWatcher *watcher, QWidget *parent)
    : DevicesBar([watcher] { return watcher->currentAudioDevice(); },
                 [watcher](QWidget *bar) -> MMenu * { return new AudioDevicesMenu(watcher, bar); }, parent)
{
    connect(watcher, &AudioDevicesWatcher::currentAudioDeviceChanged, this, &DevicesBar::refresh);
}

} // namespace media_device_view_kit_impl
