#pragma once

#include "impl/DevicesBar.h"

class CameraDevicesWatcher;

namespace media_device_view_kit_impl {

// The camera of a camera devices watcher on a clickable bar.
class CameraDevicesBar : public DevicesBar
{
    Q_OBJECT

public:
    CameraDevicesBar(CameraDevicesWatcher *watcher, QWidget *parent);
};

} // namespace media_device_view_kit_impl
