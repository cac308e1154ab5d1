#pragma once

#include "impl/DevicesMenu.h"

class AudioDevicesWatcher;

namespace media_device_view_kit_impl {

// The microphones or speakers of an audio devices watcher.
class AudioDevicesMenu : public DevicesMenu
{
    Q_OBJECT

public:
    AudioDevicesMenu(AudioDevicesWatcher *watcher, QWidget *parent);
};

} // namespace media_device_view_kit_impl
