/*
 * Puts a watcher's current camera on the clickable device bar, whose click opens a menu of that
 * watcher's cameras.
 */
#include "impl/CameraDevicesBar.h"

#include "impl/CameraDevicesMenu.h"

#include "CameraDevicesWatcher.h"

namespace media_device_view_kit_impl {

CameraDevicesBar::CameraDevicesBar(CameraDevicesWatcher *watcher, QWidget *parent)
    : DevicesBar([watcher] { return watcher->currentCameraDevice(); },
                 [watcher](QWidget *bar) -> MMenu * { return new CameraDevicesMenu(watcher, bar); },
                 // The preview says it when there is no camera.
                 [watcher] { return watcher->hasCameraDevices(); }, QString(), parent)
{
    // The base constructor has already shown the current camera, so only later changes need this
    // connection.
    connect(watcher, &CameraDevicesWatcher::currentCameraDeviceChanged, this, &DevicesBar::refresh);
}

} // namespace media_device_view_kit_impl
