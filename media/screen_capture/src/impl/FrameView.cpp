/*
 * Paints the latest frame, scaled to fit the widget. setFrameImage() drops the cached scaled copy
 * and asks for a repaint, and paintEvent() rebuilds the copy when it is missing.
 */
#include "impl/FrameView.h"

#include "dpi/DpiInfo.h"

#include <QPaintEvent>
#include <QPainter>

#include <cmath>

namespace screen_capture_impl {

FrameView::FrameView(QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void FrameView::setSizeHintInDip(const QSize &size)
{
    if (size == m_sizeHintInDip)
        return;
    m_sizeHintInDip = size;
    updateGeometry();
}

void FrameView::setFrameImage(const QImage &image)
{
    m_image = image;
    m_scaled = QImage();
    update();
}

QSize FrameView::sizeHint() const
{
    return DpiInfo(this).dipToLogical(m_sizeHintInDip);
}

QSize FrameView::minimumSizeHint() const
{
    return {0, 0};
}

void FrameView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    if (m_image.isNull()) {
        painter.fillRect(event->rect(), Qt::black);
        return;
    }
    const double ratio = m_image.devicePixelRatio();
    if (m_scaled.isNull()) {
        // Fits in logical units but scales in physical pixels, to stay sharp on dense screens. A
        // 1920x1080 image with ratio 2 is 960x540 logical; in a 240x160 widget it fits as 240x135
        // and is scaled to 480x270.
        const QSize logical(int(std::lround(m_image.width() / ratio)), int(std::lround(m_image.height() / ratio)));
        const QSize fitted = logical.scaled(size(), Qt::KeepAspectRatio);
        const QSize physical(int(std::lround(fitted.width() * ratio)), int(std::lround(fitted.height() * ratio)));
        m_scaled = m_image.scaled(physical, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        m_scaled.setDevicePixelRatio(ratio);
    }
    // In that example x is 0 and y is (160 - 135) / 2 = 12.
    const int x = (width() - int(std::lround(m_scaled.width() / ratio))) / 2;
    const int y = (height() - int(std::lround(m_scaled.height() / ratio))) / 2;
    painter.drawImage(QPoint(x, y), m_scaled);
}

} // namespace screen_capture_impl
