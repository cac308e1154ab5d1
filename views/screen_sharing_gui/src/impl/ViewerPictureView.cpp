/*
 * Keeps one picture and paints it centred and as large as the view allows without distortion. The
 * view asks for a fixed square whatever the picture's size, and paints nothing while there is
 * none.
 */
#include "impl/ViewerPictureView.h"

#include "dpi/DpiInfo.h"

#include <QPainter>

namespace screen_sharing_gui_impl {

ViewerPictureView::ViewerPictureView(QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ViewerPictureView::setImage(const QImage &image)
{
    const QSizeF oldSize = m_image.deviceIndependentSize();
    const QSizeF newSize = image.deviceIndependentSize();
    // qFuzzyCompare() is unreliable when a value is zero, as the size of a null image is, so both
    // sides are raised by one.
    if (!qFuzzyCompare(oldSize.width() + 1, newSize.width() + 1)
        || !qFuzzyCompare(oldSize.height() + 1, newSize.height() + 1))
        updateGeometry();
    m_image = image;
    update();
}

QSize ViewerPictureView::sizeHint() const
{
    return DpiInfo(this).dipToLogicalSize(32);
}

QSize ViewerPictureView::minimumSizeHint() const
{
    return sizeHint();
}

QRect ViewerPictureView::targetRect() const
{
    if (m_image.isNull())
        return QRect();
    // Scales up as well as down: a picture of 200x100 in a 32x32 view becomes 32x16 and is drawn
    // at x 0, y 8.
    const QSize scaled = m_image.size().scaled(size(), Qt::KeepAspectRatio);
    const int x = scaled.width() < width() ? (width() - scaled.width()) / 2 : 0;
    const int y = scaled.height() < height() ? (height() - scaled.height()) / 2 : 0;
    return QRect(QPoint(x, y), scaled);
}

void ViewerPictureView::paintEvent(QPaintEvent *)
{
    if (m_image.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(targetRect(), m_image);
}

} // namespace screen_sharing_gui_impl
