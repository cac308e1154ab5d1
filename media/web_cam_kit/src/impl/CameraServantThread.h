#pragma once

#include "FrameRate.h"
#include "VideoFrame.h"

#include <QSize>
#include <QString>
#include <QThread>

namespace web_cam_kit_impl {

class CameraListenerPool;
class CameraServant;

// The thread of one open camera, at time-critical priority; its servant reads the
// device and frames go to the listener pool by a direct call.
class CameraServantThread : public QThread
{
    Q_OBJECT

public:
    CameraServantThread(const QString &cameraDeviceId, CameraListenerPool *listenerPool);
    ~CameraServantThread() override;

public slots:
    // Any thread; the servant's configure runs later on the servant thread.
    void setCameraParams(const QSize &frameSize, const av_media_kit::FrameRate &frameRate);
    void onVideoFrameReady(const av_media_kit::VideoFrame &videoFrame);

protected:
    void run() override;

private:
    QString m_cameraDeviceId;
    CameraServant *m_servant = nullptr;
    CameraListenerPool *m_listenerPool = nullptr;
};

} // namespace web_cam_kit_impl
