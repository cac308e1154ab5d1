#pragma once

#include "FrameRate.h"
#include "VideoFrame.h"

#include <QList>
#include <QObject>
#include <QRecursiveMutex>
#include <QSize>

namespace web_cam_kit_impl {

class CameraListenerImpl;

// The listeners of one camera, in order of registration.
class CameraListenerPool : public QObject
{
    Q_OBJECT

public:
    explicit CameraListenerPool(QObject *parent);

    void addCameraListener(web_cam_kit_impl::CameraListenerImpl *listener);
    qint64 cameraListenersCount() const;
    // The largest width and, separately, the largest height wanted.
    QSize finalFrameSizeForCamera() const;
    // The highest rate wanted; the earlier listener's on equal rates.
    av_media_kit::FrameRate finalFrameRateForCamera() const;
    // Servant thread: paces, fits once per wanted size and delivers.
    void distributeVideoFrameToListeners(const av_media_kit::VideoFrame &videoFrame);

public slots:
    void removeCameraListener(web_cam_kit_impl::CameraListenerImpl *listener);

signals:
    void cameraListenersCountChanged();

private:
    QList<CameraListenerImpl *> m_listeners;
    mutable QRecursiveMutex m_mutex;
};

} // namespace web_cam_kit_impl
