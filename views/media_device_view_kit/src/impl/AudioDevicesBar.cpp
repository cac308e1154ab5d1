/*
 * Fits an audio watcher to the generic DevicesBar by handing it callbacks that ask the watcher
 * anew on each call. They hold a bare pointer, so the watcher must outlive their use.
 */
#include "impl/AudioDevicesBar.h"

#include "impl/AudioDevicesMenu.h"
#include "impl/Msg.h"

#include "audio_devices_monitor/AudioDevicesWatcher.h"

namespace media_device_view_kit_impl {

AudioDevicesBar::AudioDevicesBar(AudioDevicesWatcher *watcher, QWidget *parent)
    : DevicesBar([watcher] { return watcher->currentAudioDevice(); },
                 [watcher](QWidget *bar) -> MMenu * { return new AudioDevicesMenu(watcher, bar); },
                 [watcher] { return watcher->hasAudioDevices(); },
                 watcher->isInput() ? Msg::no_microphone() : Msg::no_speaker(), parent)
{
    // Both signals are needed: devices can come or go while the current one stays the same.
    connect(watcher, &AudioDevicesWatcher::currentAudioDeviceChanged, this, &DevicesBar::refresh);
    connect(watcher, &AudioDevicesWatcher::availableAudioDevicesChanged, this, &DevicesBar::refresh);
}

} // namespace media_device_view_kit_impl
