/*
 * Builds the camera menu by tying the generic device menu to a camera watcher: rows and check mark
 * are read from it, and a chosen row is written back as its preferred camera.
 */
#include "impl/CameraDevicesMenu.h"

#include "impl/Msg.h"

#include "CameraDevicesWatcher.h"

namespace media_device_view_kit_impl {

CameraDevicesMenu::CameraDevicesMenu(CameraDevicesWatcher *watcher, QWidget *parent)
    : DevicesMenu({[] { return Msg::camera(); }, [watcher] { return watcher->availableCameraDevices(); },
                   [watcher] { return watcher->currentCameraDevice(); },
                   [watcher](const MediaDeviceInfo &device) { watcher->setPreferredCameraDevice(device); }},
                  parent)
{
    // DevicesMenu keeps both connections so that it can cut them before it applies a chosen row.
    followChanges(
        connect(watcher, &CameraDevicesWatcher::availableCameraDevicesChanged, this, &DevicesMenu::rebuild),
        connect(watcher, &CameraDevicesWatcher::currentCameraDeviceChanged, this, &DevicesMenu::rebuild));
    // The base constructor adds no rows, so without this call the menu would stay empty until the
    // first change.
    rebuild();
}

} // namespace media_device_view_kit_impl
