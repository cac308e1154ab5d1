#pragma once

#include <QObject>

class CameraListener;
class ProfileUpdatedEvent;
class ViewContext;

namespace av_media_kit {
class VideoFrame;
}

namespace main_widget_impl {

// While periodic camera shots are on, takes a small square picture from the camera at
// the configured interval and broadcasts it as the own user's snapshot; while they are
// off, every profile update clears the snapshot at the other clients.
class CameraSnapshotMaker : public QObject
{
    Q_OBJECT

public:
    static constexpr int CameraFrameSize = 400;

    CameraSnapshotMaker(ViewContext *viewContext, QObject *parent);

    CameraListener *cameraListener() const { return m_cameraListener; }

    void renewCameraListener();

public slots:
    void onProfileUpdated(const ProfileUpdatedEvent &event);
    void onVideoFrameReady(const av_media_kit::VideoFrame &videoFrame);

private:
    ViewContext *m_viewContext;
    CameraListener *m_cameraListener = nullptr;
};

} // namespace main_widget_impl
