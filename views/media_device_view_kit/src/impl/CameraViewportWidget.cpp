/*
 * Paints the latest video frame, cropped and scaled to the widget, or a black area with an
 * optional text when there is no frame. setVideoFrame only stores the frame and drops the scaled
 * picture; the conversion waits for the next paintEvent. Frames that arrive faster than the widget
 * repaints are therefore never converted, and repaints without a new frame reuse the picture.
 */
#include "impl/CameraViewportWidget.h"

#include "dpi/DpiInfo.h"
#include "image/ImageUtil.h"

#include <QPainter>

#include <cmath>

namespace media_device_view_kit_impl {

CameraViewportWidget::CameraViewportWidget(QWidget *parent)
    : QWidget(parent)
{
    // Qt then doesn't clear the background before a paint, which leaves the pixels to paintEvent.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QSize CameraViewportWidget::minimumSizeHint() const
{
    return DpiInfo(this).dipToLogical(QSize(120, 80));
}

void CameraViewportWidget::setVideoFrame(const av_media_kit::VideoFrame &frame)
{
    // A null frame is accepted too and brings back the black area with the placeholder.
    m_frame = frame;
    m_picture = QImage();
    update();
}

void CameraViewportWidget::setPlaceholderText(const QString &text)
{
    if (text == m_placeholderText)
        return;
    m_placeholderText = text;
    update();
}

void CameraViewportWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The size check also keeps the aspect ratio below from dividing by a zero height.
    if (m_frame.m_isNull || width() <= 0 || height() <= 0) {
        painter.fillRect(rect(), Qt::black);
        if (!m_placeholderText.isEmpty()) {
            // Light grey on the black, whatever the scheme.
            painter.setPen(QColor(0xC8, 0xC8, 0xC8));
            const int margin = DpiInfo(this).dipToLogicalX(12);
            painter.drawText(rect().marginsRemoved(QMargins(margin, margin, margin, margin)),
                             Qt::AlignCenter | Qt::TextWordWrap, m_placeholderText);
        }
        return;
    }
    if (m_picture.isNull()) {
        // The picture is made in device pixels so that it stays sharp on scaled screens. A 400x300
        // widget at ratio 1.5 asks for an aspect of 1.333 and a picture of 600x450 pixels, which
        // the device pixel ratio set below draws at 400x300 again.
        const double ratio = devicePixelRatioF();
        const QImage cropped = ImageUtil::centerCrop(m_frame.toImage(), double(width()) / height());
        m_picture = cropped.scaled(int(std::lround(width() * ratio)), int(std::lround(height() * ratio)),
                                   Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        m_picture.setDevicePixelRatio(ratio);
    }
    // The frame may fail to convert to an image. The picture then stays null, so the next paint
    // tries again.
    if (m_picture.isNull()) {
        painter.fillRect(rect(), Qt::black);
        return;
    }
    painter.drawImage(QPoint(0, 0), m_picture);
}

} // namespace media_device_view_kit_impl
