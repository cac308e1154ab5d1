#pragma once

#include "CameraListener.h"
#include "misc/MediaDeviceInfo.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

namespace av_media_kit {
class VideoFrame;
}

namespace entity_picture_editor_impl {

class Model;

// The live preview of one camera: the newest frame at the view's height, centred, or
// the camera-unavailable picture until the first frame comes.
class CameraView : public QWidget
{
    Q_OBJECT

public:
    CameraView(Model *model, QWidget *parent);

    void setCamera(const MediaDeviceInfo &camera);
    const MediaDeviceInfo &camera() const { return m_camera; }
    CameraListener *cameraListener() const { return m_cameraListener; }
    // The last frame as shown; null until the first frame.
    const QImage &frameImage() const { return m_frameImage; }
    const QImage &stubImage() const { return m_stubImage; }

    QSize sizeHint() const override;
    int heightForWidth(int width) const override;
    bool hasHeightForWidth() const override;

signals:
    // The first frame since the view was made has arrived.
    void firstFrameArrived();

public slots:
    void setImageFromCamera(const av_media_kit::VideoFrame &videoFrame);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void recreateCameraListener();
    QImage makeStubImage() const;

    QPointer<CameraListener> m_cameraListener;
    MediaDeviceInfo m_camera;
    QImage m_stubImage;
    QImage m_frameImage;
};

} // namespace entity_picture_editor_impl
