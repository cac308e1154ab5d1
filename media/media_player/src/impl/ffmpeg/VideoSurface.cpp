/*
 * Keeps the latest frame, places the OpenGL widget at the video's aspect ratio and paints the area
 * around it black. setVideoFrame stores a frame and asks for a repaint; the OpenGL widget then
 * fetches that frame through currentFrame() and the rotation through metadata().
 */
#include "impl/ffmpeg/VideoSurface.h"

#include "impl/ffmpeg/OpenGLWidget.h"

#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace media_player_impl {

VideoSurface::VideoSurface(const av_media_kit::VideoFileMetadata &metadata, QWidget *parent)
    : QWidget(parent)
    , m_metadata(metadata)
    , m_openGLWidget(nullptr)
{
    // Lets queued signals carry a SharedAVFrame between threads.
    qRegisterMetaType<SharedAVFrame>();
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_openGLWidget = new OpenGLWidget(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_openGLWidget);
}

// Left to QWidget's destructor, the child would be deleted after m_frame and m_metadata are gone.
VideoSurface::~VideoSurface()
{
    // The OpenGL widget reads the frame while it tears down.
    delete m_openGLWidget;
    m_openGLWidget = nullptr;
}

void VideoSurface::setVideoFrame(const SharedAVFrame &frame)
{
    m_frame = frame;
    // This only schedules a paint, so of several frames set before it runs just the last is drawn.
    m_openGLWidget->update();
}

bool VideoSurface::event(QEvent *event)
{
    const bool result = QWidget::event(event);
    // The layout places the OpenGL widget over the whole surface; the fit follows it.
    if (event->type() == QEvent::LayoutRequest)
        fitOpenGLWidget();
    return result;
}

void VideoSurface::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
}

void VideoSurface::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitOpenGLWidget();
}

void VideoSurface::fitOpenGLWidget()
{
    const QSize resolution = m_metadata.resolution();
    // There is no aspect ratio to keep, so the picture takes the whole surface.
    if (resolution.width() < 0 || resolution.height() < 0) {
        m_openGLWidget->setGeometry(rect());
        return;
    }
    // A 1920x1080 video in an 800x600 surface becomes 800x450, placed 75 pixels from the top.
    const QSize fitted = resolution.scaled(size(), Qt::KeepAspectRatio);
    m_openGLWidget->setGeometry((width() - fitted.width()) / 2, (height() - fitted.height()) / 2, fitted.width(),
                                fitted.height());
}

} // namespace media_player_impl
