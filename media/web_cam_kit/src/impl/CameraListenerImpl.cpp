/*
 * Decides when a frame is due and passes it between threads through a one-frame slot. The
 * delivering thread fills the slot, and a signal to the listener itself empties it on the
 * listener's thread, where consumers receive the frame.
 */
#include "impl/CameraListenerImpl.h"

#include <QDebug>
#include <QMutexLocker>

namespace web_cam_kit_impl {

CameraListenerImpl::CameraListenerImpl(const CameraListenerConfig &config, QObject *parent)
    : CameraListener(config, parent)
{
    qDebug() << "CameraListener created:" << m_config.toString();
    connect(this, &CameraListenerImpl::nextVideoFrameReady, this, &CameraListenerImpl::emitNextVideoFrameReady);
}

CameraListenerImpl::~CameraListenerImpl()
{
    // Must come first: a directly connected pool drops this listener before the emit returns,
    // while the object is still whole.
    emit isAboutToBeDestroyed(this);
    disconnect(this, &CameraListenerImpl::nextVideoFrameReady, this, &CameraListenerImpl::emitNextVideoFrameReady);
    qDebug() << "CameraListener destroyed:" << m_config.toString();
}

bool CameraListenerImpl::isReadyForNextVideoFrame(qint64 frameTimestamp, qint64 frameDurationMs)
{
    // The last timestamp starts at 0, so a first frame stamped in epoch milliseconds is due at
    // once.
    m_elapsedSinceDelivery += frameTimestamp - m_lastFrameTimestamp;
    m_lastFrameTimestamp = frameTimestamp;
    // Frames may come up to 5 ms early, which absorbs jitter: a 33 ms duration gives a threshold
    // of 28. When 40 ms have elapsed, the frame is due and 7 ms carry over to the next.
    const qint64 threshold = frameDurationMs - 5 > 0 ? frameDurationMs - 5 : 1;
    if (m_elapsedSinceDelivery < threshold)
        return false;
    // Rates above 1000 fps have no whole-millisecond duration: every frame is due.
    m_elapsedSinceDelivery = frameDurationMs > 0 ? m_elapsedSinceDelivery % frameDurationMs : 0;
    return true;
}

void CameraListenerImpl::onVideoFrameReady(const av_media_kit::VideoFrame &videoFrame)
{
    bool wasEmpty = false;
    {
        QMutexLocker locker(&m_mutex);
        // Signal only when the slot was empty. Otherwise a notification is already pending and
        // will pick up the newer frame.
        wasEmpty = m_nextVideoFrame.m_isNull;
        m_nextVideoFrame = videoFrame;
    }
    if (wasEmpty)
        emit nextVideoFrameReady();
}

void CameraListenerImpl::emitNextVideoFrameReady()
{
    av_media_kit::VideoFrame frame;
    {
        QMutexLocker locker(&m_mutex);
        // The swap leaves a null frame behind, which makes the next arrival signal again. The emit
        // follows outside the lock, so a slow consumer does not block the delivering thread.
        std::swap(frame, m_nextVideoFrame);
    }
    emit videoFrameReady(frame);
}

} // namespace web_cam_kit_impl
