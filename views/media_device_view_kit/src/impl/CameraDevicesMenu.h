#pragma once

#include "impl/DevicesMenu.h"

class CameraDevicesWatcher;

namespace media_device_view_kit_impl {

// The cameras of a camera devices watcher.
class CameraDevicesMenu : public DevicesMenu
{
    Q_OBJECT

public:
    CameraDevicesMenu(CameraDevicesWatcher *watcher, QWidget *parent);
};

} // namespace media_device_view_kit_impl
