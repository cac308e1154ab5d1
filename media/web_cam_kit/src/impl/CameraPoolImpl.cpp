/*
 * Finds or opens the one Camera that serves a device and registers listeners with it. A request is
 * first resolved to a device found on the system, then looked up by id among the open cameras. A
 * camera leaves the list through its own signal once its last listener is gone, so the next
 * request for that device opens a new one.
 */
#include "impl/CameraPoolImpl.h"

#include "CameraListener.h"
#include "impl/Camera.h"
#include "impl/CameraListenerImpl.h"
#include "impl/linux/V4L2CameraList.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMutexLocker>
#include <QPointer>
#include <QThread>

namespace web_cam_kit_impl {

namespace {
// Serializes instance(), so that two threads calling it at once do not create two pools.
QMutex poolCreationMutex;
// Becomes null by itself when the application deletes the pool.
QPointer<CameraPoolImpl> poolInstance;
} // namespace

CameraPoolImpl::CameraPoolImpl()
{
    // Both pointer types travel as signal arguments, and queued delivery needs them registered.
    qRegisterMetaType<web_cam_kit_impl::Camera *>();
    qRegisterMetaType<web_cam_kit_impl::CameraListenerImpl *>();
    if (QCoreApplication *app = QCoreApplication::instance()) {
        // The move must precede setParent(): Qt does not move an object that has a parent, and
        // parent and child must share a thread. Without an application object the pool stays on
        // the creating thread, unowned.
        moveToThread(app->thread());
        setParent(app);
    }
}

CameraPoolImpl *CameraPoolImpl::instance()
{
    QMutexLocker locker(&poolCreationMutex);
    if (!poolInstance)
        poolInstance = new CameraPoolImpl();
    return poolInstance;
}

MediaDeviceInfoList CameraPoolImpl::availableCameras()
{
    MediaDeviceInfoList list;
    // resolveCameraDevice relies on this default entry being at index 0.
    list.append(MediaDeviceInfo());
    list.append(V4L2CameraList::availableCameras());
    return list;
}

MediaDeviceInfo CameraPoolImpl::resolveCameraDevice(const MediaDeviceInfo &wanted)
{
    const MediaDeviceInfoList list = availableCameras();
    const MediaDeviceInfo nearest = list.findNearestMediaDeviceInfoTo(wanted);
    // A default result means no real camera matched. With a list of default, A, B the choice falls
    // on A, at index 1; with the default entry alone there is no camera, and a default device is
    // returned.
    if (!nearest.isDefault())
        return nearest;
    if (list.size() <= 1) {
        qCritical().noquote() << "Can't find suitable camera: " + wanted.toString();
        return MediaDeviceInfo();
    }
    return list.at(1);
}

void CameraPoolImpl::openCameraEffectsSystemUI(const MediaDeviceInfo &) {}

void CameraPoolImpl::addCameraListener(CameraListener *listener)
{
    // Resolved before locking, so listing the devices does not hold up other users of the pool.
    const MediaDeviceInfo device = resolveCameraDevice(listener->config().camera());
    QMutexLocker locker(&m_mutex);
    getOrCreateActiveCameraByCameraDeviceId(device.id())->addListener(listener);
}

// Takes no lock itself: addCameraListener already holds m_mutex, which is not recursive.
Camera *CameraPoolImpl::getOrCreateActiveCameraByCameraDeviceId(const QString &cameraDeviceId)
{
    for (Camera *camera : std::as_const(m_cameras)) {
        if (camera->cameraDeviceId() == cameraDeviceId)
            return camera;
    }
    auto *camera = new Camera(cameraDeviceId, this);
    // Direct, so the camera is off the list before it schedules its own deletion.
    connect(camera, &Camera::cameraAboutToBeDestroyed, this, &CameraPoolImpl::onCameraAboutToBeDestroyed,
            Qt::DirectConnection);
    m_cameras.append(camera);
    return camera;
}

QList<Camera *> CameraPoolImpl::cameras() const
{
    QMutexLocker locker(&m_mutex);
    // The list is a copy, but the cameras in it still belong to the pool and can go away later.
    return m_cameras;
}

void CameraPoolImpl::onCameraAboutToBeDestroyed(Camera *camera)
{
    QMutexLocker locker(&m_mutex);
    qDebug() << "Removing Camera, cameraDeviceId:" << camera->cameraDeviceId();
    m_cameras.removeAll(camera);
}

} // namespace web_cam_kit_impl
