#include "impl/CameraViewportWidget.h"

#include "dpi/DpiInfo.h"
#include "image/ImageUtil.h"

#include <QPainter>

#include <cmath>

namespace media_device_view_kit_impl {

CameraViewportWidget::CameraViewportWidget(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QSize CameraViewportWidget::minimumSizeHint() const
{
    return DpiInfo(this).dipToLogical(QSize(120, 80));
}

void CameraViewportWidget::setVideoFrame(const av_media_kit::VideoFrame &frame)
{
    m_frame = frame;
    m_picture = QImage();
    update();
}

void CameraViewportWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_frame.m_isNull || width() <= 0 || height() <= 0) {
        painter.fillRect(rect(), Qt::black);
        return;
    }
    if (m_picture.isNull()) {
        const double ratio = devicePixelRatioF();
        const QImage cropped = ImageUtil::centerCrop(m_frame.toImage(), double(width()) / height());
        m_picture = cropped.scaled(int(std::lround(width() * ratio)), int(std::lround(height() * ratio)),
                                   Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        m_picture.setDevicePixelRatio(ratio);
    }
    if (m_picture.isNull()) {
        painter.fillRect(rect(), Qt::black);
        return;
    }
    painter.drawImage(QPoint(0, 0), m_picture);
}

} // namespace media_device_view_kit_impl
