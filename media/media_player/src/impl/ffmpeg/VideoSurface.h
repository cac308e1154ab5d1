#pragma once

#include "VideoFileMetadata.h"
#include "impl/ffmpeg/SharedAVFrame.h"

#include <QWidget>

namespace media_player_impl {

class OpenGLWidget;

// The picture of the player: black, with the OpenGL widget that draws the latest frame
// fitted and centred in it (letterboxed). Mouse input passes through to the player.
class VideoSurface : public QWidget
{
    Q_OBJECT

public:
    VideoSurface(const av_media_kit::VideoFileMetadata &metadata, QWidget *parent = nullptr);
    ~VideoSurface() override;

    const av_media_kit::VideoFileMetadata &metadata() const { return m_metadata; }
    OpenGLWidget *openGLWidget() const { return m_openGLWidget; }
    const SharedAVFrame &currentFrame() const { return m_frame; }

public slots:
    // Keeps the frame (dropping the previous one) and repaints.
    void setVideoFrame(const media_player_impl::SharedAVFrame &frame);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void fitOpenGLWidget();

    av_media_kit::VideoFileMetadata m_metadata;
    OpenGLWidget *m_openGLWidget;
    SharedAVFrame m_frame;
};

} // namespace media_player_impl
