#pragma once

#include "FrameRate.h"
#include "misc/MediaDeviceInfo.h"

#include <QSize>
#include <QString>

// What one camera consumer wants: which camera, at what frame size and rate.
class CameraListenerConfig
{
public:
    CameraListenerConfig();

    const MediaDeviceInfo &camera() const { return m_camera; }
    const QSize &frameSize() const { return m_frameSize; }
    const av_media_kit::FrameRate &frameRate() const { return m_frameRate; }
    bool preprocessImageHint() const { return m_preprocessImageHint; }

    CameraListenerConfig &setCamera(const MediaDeviceInfo &camera);
    CameraListenerConfig &setFrameSize(const QSize &frameSize);
    CameraListenerConfig &setFrameRate(const av_media_kit::FrameRate &frameRate);
    // When set, every frame's image form is computed on the camera thread.
    CameraListenerConfig &setPreprocessImageHint(bool preprocessImageHint);

    QString toString() const;

    // An empty id and name stand for the first camera found.
    MediaDeviceInfo m_camera;
    QSize m_frameSize = QSize(1280, 720);
    av_media_kit::FrameRate m_frameRate;
    bool m_preprocessImageHint = false;
};
