/*
 * Picks the camera in use by polling the camera pool and matching its list against a preferred
 * camera. The preference and the current camera are kept apart: when the preferred one is
 * unplugged, the nearest match takes over, and a later poll returns to the preferred one once it
 * is listed again. The timer, the constructor and a new preference all go through
 * setCurrentCameraDevice, which stores the new state and then emits the change signals.
 */
#include "impl/CameraDevicesWatcherImpl.h"

#include "CameraPool.h"

#include <QTimer>

namespace media_device_view_kit_impl {

namespace {

constexpr int PollIntervalMs = 500;

// Id and name both count, so a device that keeps its id but gets another name is reported as a
// change.
bool sameDevice(const MediaDeviceInfo &a, const MediaDeviceInfo &b)
{
    return a.id() == b.id() && a.name() == b.name();
}

// Compares position by position, so the same cameras in another order count as a changed list.
bool sameList(const MediaDeviceInfoList &a, const MediaDeviceInfoList &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (!sameDevice(a.at(i), b.at(i)))
            return false;
    }
    return true;
}

} // namespace

CameraDevicesWatcherImpl::CameraDevicesWatcherImpl(QObject *parent)
    : CameraDevicesWatcher(parent)
{
    setCurrentCameraDevice(m_preferredCamera);
    // The first pick becomes the preference, so a camera plugged in later doesn't replace it.
    m_preferredCamera = m_currentCamera;
    m_pollTimer = new QTimer(this);
    m_pollTimer->setInterval(PollIntervalMs);
    // Very coarse timers keep only full-second accuracy, so the interval is nominal and a poll may
    // come later than 500 ms.
    m_pollTimer->setTimerType(Qt::VeryCoarseTimer);
    connect(m_pollTimer, &QTimer::timeout, this, [this] { setCurrentCameraDevice(m_preferredCamera); });
    m_pollTimer->start();
}

MediaDeviceInfo CameraDevicesWatcherImpl::currentCameraDevice() const
{
    return m_currentCamera;
}

void CameraDevicesWatcherImpl::setPreferredCameraDevice(const MediaDeviceInfo &camera)
{
    // Compares with the preference, not with the camera in use. If A is preferred but unplugged
    // and B stands in, choosing B passes this check and makes B the preference, so A's return no
    // longer switches back. The current camera stays B, so currentCameraDeviceChanged isn't
    // emitted.
    if (sameDevice(camera, m_preferredCamera))
        return;
    m_preferredCamera = camera;
    setCurrentCameraDevice(camera);
}

MediaDeviceInfoList CameraDevicesWatcherImpl::availableCameraDevices() const
{
    return CameraPool::availableCameras();
}

void CameraDevicesWatcherImpl::setCurrentCameraDevice(const MediaDeviceInfo &wanted)
{
    const MediaDeviceInfoList cameras = availableCameraDevices();
    MediaDeviceInfo chosen = cameras.findNearestMediaDeviceInfoTo(wanted);
    // A camera that is listed with the wanted id and name wins over whatever the nearest match
    // gave.
    for (const MediaDeviceInfo &camera : cameras) {
        if (sameDevice(camera, wanted)) {
            chosen = wanted;
            break;
        }
    }
    // The old camera is kept for the comparison at the end, because the new state is stored before
    // the first signal: a slot on the list signal already reads the new current camera.
    const MediaDeviceInfo old = m_currentCamera;
    m_currentCamera = chosen;
    if (!sameList(cameras, m_cameras)) {
        m_cameras = cameras;
        emit availableCameraDevicesChanged();
    }
    if (!sameDevice(m_currentCamera, old))
        emit currentCameraDeviceChanged();
}

} // namespace media_device_view_kit_impl
