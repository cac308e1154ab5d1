#pragma once

#include "CameraListenerConfig.h"
#include "VideoFrame.h"

#include <QObject>

// One consumer of a camera. Register it with CameraPool::addCameraListener; delete it
// to stop. Frames arrive on the listener's own thread, paced to its rate and fitted to
// its size.
class CameraListener : public QObject
{
    Q_OBJECT

public:
    ~CameraListener() override;

    // A new, not yet registered listener for the configuration, child of the parent.
    static CameraListener *createFrom(const CameraListenerConfig &config, QObject *parent);

    const CameraListenerConfig &config() const { return m_config; }

signals:
    void videoFrameReady(const av_media_kit::VideoFrame &videoFrame);

protected:
    CameraListener(const CameraListenerConfig &config, QObject *parent);

    const CameraListenerConfig m_config;
};
