#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class CameraListener;

namespace web_cam_kit_impl {

class CameraListenerPool;
class CameraServantThread;

// One open device with its listeners and its servant thread; reconfigured whenever
// its listeners change and gone after its last listener.
class Camera : public QObject
{
    Q_OBJECT

public:
    Camera(const QString &cameraDeviceId, QObject *parent);
    ~Camera() override;

    const QString &cameraDeviceId() const { return m_cameraDeviceId; }
    CameraListenerPool *listenerPool() const { return m_listenerPool; }
    void addListener(CameraListener *listener);

signals:
    void cameraAboutToBeDestroyed(web_cam_kit_impl::Camera *camera);

private slots:
    void onCameraListenersCountChanged();

private:
    QString m_cameraDeviceId;
    CameraListenerPool *m_listenerPool = nullptr;
    QPointer<CameraServantThread> m_servantThread;
};

} // namespace web_cam_kit_impl

Q_DECLARE_METATYPE(web_cam_kit_impl::Camera *)
