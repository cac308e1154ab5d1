/*
 * Fits an audio watcher to the generic DevicesMenu through four callbacks: title, list, current
 * device and choice. Choosing only sets the preferred device; the menu follows when the watcher
 * signals a change.
 */
#include "impl/AudioDevicesMenu.h"

#include "impl/Msg.h"

#include "audio_devices_monitor/AudioDevicesWatcher.h"

namespace media_device_view_kit_impl {

AudioDevicesMenu::AudioDevicesMenu(AudioDevicesWatcher *watcher, QWidget *parent)
    : DevicesMenu({[watcher] { return watcher->isInput() ? Msg::microphone() : Msg::speaker(); },
                   [watcher] { return watcher->availableAudioDevices(); },
                   [watcher] { return watcher->currentAudioDevice(); },
                   [watcher](const MediaDeviceInfo &device) { watcher->setPreferredAudioDevice(device); }},
                  parent)
{
    followChanges(connect(watcher, &AudioDevicesWatcher::availableAudioDevicesChanged, this, &DevicesMenu::rebuild),
                  connect(watcher, &AudioDevicesWatcher::currentAudioDeviceChanged, this, &DevicesMenu::rebuild));
    // The connections cover later changes only, so the first filling is done here.
    rebuild();
}

} // namespace media_device_view_kit_impl
