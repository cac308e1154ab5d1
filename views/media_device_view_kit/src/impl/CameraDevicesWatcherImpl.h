/*
 * Declares the polling camera watcher, which keeps the wanted camera, the camera in use and the
 * last seen list as separate state.
 */
#pragma once

#include "CameraDevicesWatcher.h"

class QTimer;

namespace media_device_view_kit_impl {

class CameraDevicesWatcherImpl : public CameraDevicesWatcher
{
    Q_OBJECT

public:
    explicit CameraDevicesWatcherImpl(QObject *parent);

    MediaDeviceInfo currentCameraDevice() const override;
    void setPreferredCameraDevice(const MediaDeviceInfo &camera) override;
    // Asks the camera pool on each call, whereas m_cameras is the list of the last check.
    MediaDeviceInfoList availableCameraDevices() const override;
    bool hasCameraDevices() const override { return m_cameras.size() > 1; }

    QTimer *pollTimer() const { return m_pollTimer; }

private:
    void setCurrentCameraDevice(const MediaDeviceInfo &wanted);

    // What the user or the first pick asked for; it stays unchanged while that camera is missing.
    MediaDeviceInfo m_preferredCamera;
    MediaDeviceInfo m_currentCamera;
    MediaDeviceInfoList m_cameras;
    QTimer *m_pollTimer = nullptr;
};

} // namespace media_device_view_kit_impl
