#pragma once

#include "CameraListener.h"

#include <QRecursiveMutex>

namespace web_cam_kit_impl {

// Paces the camera's frames to the listener's rate and hands the newest one to the
// listener's thread; a slow consumer loses intermediate frames, never builds a queue.
class CameraListenerImpl : public CameraListener
{
    Q_OBJECT

public:
    CameraListenerImpl(const CameraListenerConfig &config, QObject *parent);
    ~CameraListenerImpl() override;

    // Called under the listener pool's lock with the frame's timestamp and the
    // listener's whole-millisecond frame duration.
    bool isReadyForNextVideoFrame(qint64 frameTimestamp, qint64 frameDurationMs);
    // Servant thread: keeps only the newest undelivered frame.
    void onVideoFrameReady(const av_media_kit::VideoFrame &videoFrame);

signals:
    void nextVideoFrameReady();
    void isAboutToBeDestroyed(web_cam_kit_impl::CameraListenerImpl *listener);

private slots:
    void emitNextVideoFrameReady();

private:
    qint64 m_lastFrameTimestamp = 0;
    qint64 m_elapsedSinceDelivery = 0;
    av_media_kit::VideoFrame m_nextVideoFrame;
    QRecursiveMutex m_mutex;
};

} // namespace web_cam_kit_impl

Q_DECLARE_METATYPE(web_cam_kit_impl::CameraListenerImpl *)
