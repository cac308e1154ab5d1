#include "impl/CameraServantThread.h"

#include "ExecutionMonitor.h"
#include "impl/CameraListenerPool.h"
#include "impl/CameraServant.h"
#include "prime/StringUtil.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMetaObject>

namespace web_cam_kit_impl {

// Numbers the servant threads of the process; touched only under the pool's lock.
int nextCameraDeviceThreadNumber = 1;

CameraServantThread::CameraServantThread(const QString &cameraDeviceId, CameraListenerPool *listenerPool)
    : QThread(QCoreApplication::instance()), m_cameraDeviceId(cameraDeviceId), m_listenerPool(listenerPool)
{
    m_servant = CameraServant::createFrom(m_cameraDeviceId, nullptr);
    const int number = nextCameraDeviceThreadNumber++;
    setObjectName(StringUtil::shortClassNameFromFullMethodName(QStringLiteral(
                      "web_cam_kit_impl::CameraServantThread::CameraServantThread(const QString&, "
                      "web_cam_kit_impl::CameraListenerPool*)"))
                  + QString::number(number));
    m_servant->moveToThread(this);
    start(QThread::TimeCriticalPriority);
}

CameraServantThread::~CameraServantThread()
{
    quit();
    if (!wait(5000)) {
        // The servant must not go while its thread still runs.
        qWarning() << "Camera thread did not stop within 5000 ms, waiting for it:" << m_cameraDeviceId;
        wait();
    }
    delete m_servant;
}

void CameraServantThread::setCameraParams(const QSize &frameSize, const av_media_kit::FrameRate &frameRate)
{
    if (CameraServant *servant = m_servant)
        QMetaObject::invokeMethod(servant, [servant, frameSize, frameRate] { servant->configure(frameSize, frameRate); });
}

void CameraServantThread::onVideoFrameReady(const av_media_kit::VideoFrame &videoFrame)
{
    m_listenerPool->distributeVideoFrameToListeners(videoFrame);
}

void CameraServantThread::run()
{
    qDebug() << "Creating for camera device:" << m_cameraDeviceId;
    ExecutionMonitor::execute([this] {
        connect(m_servant, &CameraServant::videoFrameAvailable, this, &CameraServantThread::onVideoFrameReady,
                Qt::DirectConnection);
        m_servant->create();
        exec();
        m_servant->disconnect();
        // Hand the servant back so that the destructor deletes it with its timers
        // and notifier on their own thread.
        m_servant->moveToThread(thread());
    });
    qDebug() << "Destroying for camera device:" << m_cameraDeviceId;
}

} // namespace web_cam_kit_impl
