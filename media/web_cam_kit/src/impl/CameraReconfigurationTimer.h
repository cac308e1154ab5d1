#pragma once

#include "impl/CameraFrameFormat.h"

#include <QObject>

class QTimer;

namespace web_cam_kit_impl {

// The one-second retry of a failed or lost camera, carrying the format to retry with.
class CameraReconfigurationTimer : public QObject
{
    Q_OBJECT

public:
    static constexpr int IntervalMs = 1000;

    explicit CameraReconfigurationTimer(QObject *parent);

    // Cancels a pending retry and keeps the format for the next one.
    void setCameraFrameFormat(const CameraFrameFormat &cameraFrameFormat);
    void start();
    void stop();
    bool isActive() const;
    int interval() const;

signals:
    void timeout(const web_cam_kit_impl::CameraFrameFormat &cameraFrameFormat);

public slots:
    void onTimeout();

private:
    QTimer *m_timer = nullptr;
    CameraFrameFormat m_cameraFrameFormat;
};

} // namespace web_cam_kit_impl
