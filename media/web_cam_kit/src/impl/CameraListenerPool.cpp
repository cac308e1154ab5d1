/*
 * Keeps the listeners of one camera, merges their wishes into one size and rate, and spreads each
 * frame among them. Registration, removal and distribution may happen on different threads and
 * share the list under one mutex. Distribution releases that mutex while it scales, so it has to
 * look again at who is still registered before it delivers.
 */
#include "impl/CameraListenerPool.h"

#include "VideoFrameData.h"
#include "impl/CameraListenerImpl.h"
#include "impl/VideoFrameFitter.h"

#include <QDebug>
#include <QMutexLocker>

#include <vector>

namespace web_cam_kit_impl {

CameraListenerPool::CameraListenerPool(QObject *parent) : QObject(parent) {}

void CameraListenerPool::addCameraListener(CameraListenerImpl *listener)
{
    {
        QMutexLocker locker(&m_mutex);
        // A duplicate leaves before the connect below, so a listener has one removal connection
        // and one entry.
        if (m_listeners.contains(listener)) {
            qCritical() << "The CameraListener is already in CameraListenerPool";
            return;
        }
        m_listeners.append(listener);
    }
    // Direct, so the removal finishes inside the listener's destructor. It waits for the mutex,
    // hence a delivery in progress on another thread ends before the listener goes away.
    connect(listener, &CameraListenerImpl::isAboutToBeDestroyed, this, &CameraListenerPool::removeCameraListener,
            Qt::DirectConnection);
    emit cameraListenersCountChanged();
}

void CameraListenerPool::removeCameraListener(CameraListenerImpl *listener)
{
    qsizetype removed = 0;
    {
        QMutexLocker locker(&m_mutex);
        removed = m_listeners.removeAll(listener);
    }
    // The count signal is emitted after the lock is released, and only if the list really changed.
    if (removed > 0)
        emit cameraListenersCountChanged();
    else
        qWarning() << "Failed to remove CameraListener: specified object not found";
}

qint64 CameraListenerPool::cameraListenersCount() const
{
    QMutexLocker locker(&m_mutex);
    return m_listeners.size();
}

QSize CameraListenerPool::finalFrameSizeForCamera() const
{
    QMutexLocker locker(&m_mutex);
    QSize size(0, 0);
    for (const CameraListenerImpl *listener : m_listeners) {
        // Width and height are merged apart: wishes for 1280 x 720 and 640 x 960 give 1280 x 960,
        // a size nobody asked for. Without listeners the result is 0 x 0.
        size.setWidth(std::max(size.width(), listener->config().frameSize().width()));
        size.setHeight(std::max(size.height(), listener->config().frameSize().height()));
    }
    return size;
}

av_media_kit::FrameRate CameraListenerPool::finalFrameRateForCamera() const
{
    QMutexLocker locker(&m_mutex);
    av_media_kit::FrameRate rate;
    for (const CameraListenerImpl *listener : m_listeners) {
        // The strict comparison keeps the earlier listener's rate on a tie. An empty list yields a
        // default FrameRate.
        if (rate < listener->config().frameRate())
            rate = listener->config().frameRate();
    }
    return rate;
}

void CameraListenerPool::distributeVideoFrameToListeners(const av_media_kit::VideoFrame &videoFrame)
{
    QList<CameraListenerImpl *> due;
    QList<QSize> sizes;
    {
        QMutexLocker locker(&m_mutex);
        for (CameraListenerImpl *listener : std::as_const(m_listeners)) {
            // The fraction is cut off: 30 frames per second last 33.3 ms and count as 33.
            const qint64 duration = qint64(listener->config().frameRate().frameDurationInMillis());
            if (listener->isReadyForNextVideoFrame(videoFrame.m_timestamp, duration)) {
                due.append(listener);
                // Listeners that want the same size share one fitted frame: two at 1280 x 720 and
                // one at 640 x 360 need two fits, not three.
                if (!sizes.contains(listener->config().frameSize()))
                    sizes.append(listener->config().frameSize());
            }
        }
    }
    if (due.isEmpty())
        return;

    // Fitting runs without the lock, so listeners can be added or removed meanwhile.
    std::vector<av_media_kit::VideoFrame> fitted;
    fitted.reserve(size_t(sizes.size()));
    for (const QSize &size : std::as_const(sizes))
        fitted.push_back(VideoFrameFitter::fitVideoFrameToResolution(videoFrame, size));

    QMutexLocker locker(&m_mutex);
    for (CameraListenerImpl *listener : std::as_const(due)) {
        // A listener may have been destroyed during the fitting, so its pointer is only compared,
        // not followed, until it is found in the list. The lock then stays held through the
        // delivery.
        if (!m_listeners.contains(listener))
            continue;
        for (const av_media_kit::VideoFrame &frame : fitted) {
            // Frames are matched by their actual resolution. A listener whose size has no fitted
            // frame gets nothing this time.
            if (!frame.m_videoFrameData
                || frame.m_videoFrameData->videoFrameFormat().m_resolution != listener->config().frameSize())
                continue;
            // Converts on the calling thread, ahead of the handover; the returned image itself is
            // not needed here.
            if (listener->config().preprocessImageHint())
                frame.toImage();
            listener->onVideoFrameReady(frame);
            break;
        }
    }
}

} // namespace web_cam_kit_impl
