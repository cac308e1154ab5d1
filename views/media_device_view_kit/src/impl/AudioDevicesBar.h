#pragma once

#include "impl/DevicesBar.h"

class AudioDevicesWatcher;

namespace media_device_view_kit_impl {

// The microphone or speaker of an audio devices watcher on a clickable bar.
class AudioDevicesBar : public DevicesBar
{
    Q_OBJECT

public:
    AudioDevicesBar(AudioDevicesWatcher *watcher, QWidget *parent);
};

} // namespace media_device_view_kit_impl
