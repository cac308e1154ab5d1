/*
 * Ties one device's listener pool to the servant thread that is given the same pool. Each change
 * in the listener count arrives as a queued signal, upon which the camera either hands the thread
 * newly merged parameters or, with no listener left, announces its end and deletes itself.
 */
#include "impl/Camera.h"

#include "impl/CameraListenerImpl.h"
#include "impl/CameraListenerPool.h"
#include "impl/CameraServantThread.h"

#include <QDebug>

namespace web_cam_kit_impl {

Camera::Camera(const QString &cameraDeviceId, QObject *parent)
    : QObject(parent), m_cameraDeviceId(cameraDeviceId), m_listenerPool(new CameraListenerPool(this))
{
    m_servantThread = new CameraServantThread(m_cameraDeviceId, m_listenerPool);
    // Queued, so the handler runs after the registration or listener destructor that caused it,
    // and reads the count as it is by then.
    connect(m_listenerPool, &CameraListenerPool::cameraListenersCountChanged, this,
            &Camera::onCameraListenersCountChanged, Qt::QueuedConnection);
    qDebug() << "Camera created for cameraDeviceId:" << m_cameraDeviceId;
}

Camera::~Camera()
{
    // The thread holds a pointer to the pool, so it goes first; the pool is a child and dies
    // later, in the QObject destructor.
    if (m_servantThread)
        delete m_servantThread.data();
    qDebug() << "Camera destroyed for m_cameraDeviceId:" << m_cameraDeviceId;
}

void Camera::addListener(CameraListener *listener)
{
    // The cast is not checked at run time: the listener must come from CameraListener::createFrom.
    m_listenerPool->addCameraListener(static_cast<CameraListenerImpl *>(listener));
}

void Camera::onCameraListenersCountChanged()
{
    const qint64 count = m_listenerPool->cameraListenersCount();
    qDebug() << "Camera listeners count changed to" << count;
    if (count == 0) {
        // Announced before the deletion is scheduled, so that the owner stops handing out this
        // camera while it is still intact.
        emit cameraAboutToBeDestroyed(this);
        deleteLater();
        return;
    }
    if (m_servantThread) {
        const QSize size = m_listenerPool->finalFrameSizeForCamera();
        const av_media_kit::FrameRate rate = m_listenerPool->finalFrameRateForCamera();
        qDebug() << "Configuring camera with frame size:" << size << "and rate:" << rate.m_framesPerSecond;
        m_servantThread->setCameraParams(size, rate);
    }
}

} // namespace web_cam_kit_impl
