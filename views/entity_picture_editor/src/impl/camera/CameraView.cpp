/*
 * Shows the frames of one camera listener. Choosing a camera replaces the listener; its frames
 * arrive in setImageFromCamera(), are scaled to the view's height and kept in m_frameImage, which
 * serves both painting and frameImage(). While that image is null, paintEvent() draws a stub
 * picture instead, built on demand and cached until the size or the palette changes.
 */
#include "impl/camera/CameraView.h"

#include "impl/common/Resources.h"

#include "CameraListener.h"
#include "CameraListenerConfig.h"
#include "CameraPool.h"
#include "FrameRate.h"
#include "VideoFrame.h"
#include "color/HslFilter.h"
#include "dpi/DpiInfo.h"
#include "palette/MPalette.h"

#include <QPainter>

#include <cmath>

namespace entity_picture_editor_impl {

namespace {

constexpr int SizeInDip = 320;

} // namespace

CameraView::CameraView(Model *, QWidget *parent)
    : QWidget(parent)
{
    // The stub is recoloured for dark palettes, so the cached one is dropped and the next paint
    // builds another.
    connect(MPalette::instance(this), &MPalette::changed, this, [this] {
        m_stubImage = QImage();
        update();
    });
}

void CameraView::setCamera(const MediaDeviceInfo &camera)
{
    m_camera = camera;
    recreateCameraListener();
}

void CameraView::recreateCameraListener()
{
    // Deleting the old listener also cuts its connection to this view. The QPointer is null on the
    // first call, or if the listener was deleted elsewhere, and delete then does nothing.
    delete m_cameraListener;
    CameraListenerConfig config;
    config.setCamera(m_camera)
        .setFrameSize(QSize(1280, 960))
        .setFrameRate(av_media_kit::FrameRate::createFrom(30.0))
        .setPreprocessImageHint(true);
    m_cameraListener = CameraListener::createFrom(config, this);
    // Connected before the listener joins the pool, so that a frame delivered on joining is not
    // missed.
    connect(m_cameraListener, &CameraListener::videoFrameReady, this, &CameraView::setImageFromCamera);
    CameraPool::addCameraListener(m_cameraListener);
}

void CameraView::setImageFromCamera(const av_media_kit::VideoFrame &videoFrame)
{
    const QImage image = videoFrame.toImage();
    if (image.isNull())
        return;
    // Has to be read before the assignment below. Changing the camera does not clear the frame, so
    // the signal comes once in the view's life and the last picture stays until the new camera
    // delivers.
    const bool first = m_frameImage.isNull();
    // scaledToHeight() returns a null image for height 0, and the frame would count as not
    // arrived; hence the minimum of 1. At height 320 a 1280 x 960 frame becomes about 427 x 320.
    m_frameImage = image.scaledToHeight(qMax(1, height()), Qt::FastTransformation);
    update();
    if (first)
        emit firstFrameArrived();
}

QSize CameraView::sizeHint() const
{
    return DpiInfo(this).dipToLogicalSize(SizeInDip);
}

// The view asks to be square.
int CameraView::heightForWidth(int width) const
{
    return width;
}

bool CameraView::hasHeightForWidth() const
{
    return true;
}

void CameraView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_stubImage = QImage();
}

QImage CameraView::makeStubImage() const
{
    const double ratio = devicePixelRatioF();
    // Rendered in device pixels to stay sharp: a view 320 wide at ratio 1.5 asks for up to 480
    // pixels, and the ratio set on the image below makes 480 count as 320 again when drawn.
    const QSize pixels(int(std::round(width() * ratio)), int(std::round(height() * ratio)));
    QImage image = Resources::globalInstance()->cameraUnavailableIcon.toImage(pixels, Qt::KeepAspectRatio);
    const MPalette *palette = MPalette::instance(this);
    if (palette->isDark())
        HslFilter(0, 0, 0, palette->text(1)).apply(&image);
    image.setDevicePixelRatio(ratio);
    return image;
}

void CameraView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_frameImage.isNull()) {
        if (m_stubImage.isNull())
            m_stubImage = makeStubImage();
        const QSizeF stub = m_stubImage.deviceIndependentSize();
        painter.drawImage(QPointF((width() - stub.width()) * 0.5, (height() - stub.height()) * 0.5), m_stubImage);
        return;
    }
    // The frame already has the view's height, so only x is centred. It turns negative for a wider
    // frame: 427 in a view of 320 gives -53, which cuts both sides evenly.
    painter.drawImage(QPoint((width() - m_frameImage.width()) / 2, 0), m_frameImage);
}

} // namespace entity_picture_editor_impl
