#pragma once

#include "misc/MediaDeviceInfoList.h"

#include <QList>
#include <QMutex>
#include <QObject>

class CameraListener;

namespace web_cam_kit_impl {

class Camera;

// The process-wide pool behind CameraPool: one Camera per device id. It lives on the
// application's thread and is destroyed with the application object.
class CameraPoolImpl : public QObject
{
    Q_OBJECT

public:
    static CameraPoolImpl *instance();

    static MediaDeviceInfoList availableCameras();
    static MediaDeviceInfo resolveCameraDevice(const MediaDeviceInfo &wanted);
    static void openCameraEffectsSystemUI(const MediaDeviceInfo &camera);

    void addCameraListener(CameraListener *listener);
    Camera *getOrCreateActiveCameraByCameraDeviceId(const QString &cameraDeviceId);
    // The open cameras, for diagnostics and tests.
    QList<Camera *> cameras() const;

private slots:
    void onCameraAboutToBeDestroyed(web_cam_kit_impl::Camera *camera);

private:
    CameraPoolImpl();

    QList<Camera *> m_cameras;
    mutable QMutex m_mutex;
};

} // namespace web_cam_kit_impl
