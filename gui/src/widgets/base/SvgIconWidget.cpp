/*
 * Paints an SVG icon from an image that is built lazily. Setters, resizes, enabled changes and
 * palette changes all end in refresh(), which drops the image and schedules a paint. The next
 * paintEvent() renders, tints and greys the icon once, then keeps the result for later paints.
 */
#include "widgets/base/SvgIconWidget.h"

#include "color/HslFilter.h"
#include "dpi/DpiInfo.h"
#include "image/ImageUtil.h"
#include "palette/MPalette.h"

#include <QEvent>
#include <QPainter>

#include <cmath>

SvgIconWidget::SvgIconWidget(const SvgIcon &icon, QWidget *parent)
    : QWidget(parent)
    , m_icon(icon)
{
    connect(MPalette::instance(this), &MPalette::changed, this, &SvgIconWidget::refresh);
}

SvgIconWidget::SvgIconWidget(QWidget *parent)
    : SvgIconWidget(SvgIcon(), parent)
{
}

void SvgIconWidget::setSvgIcon(const SvgIcon &icon)
{
    if (icon == m_icon)
        return;
    m_icon = icon;
    refresh();
}

void SvgIconWidget::setSizeHintInDip(const QSize &size)
{
    if (size == m_sizeHintInDip)
        return;
    m_sizeHintInDip = size;
    refresh();
    // The size hint derives from this value, so the layout has to ask for it again; refresh()
    // alone only repaints.
    updateGeometry();
}

void SvgIconWidget::setContrastLevel(int level)
{
    if (level == m_contrastLevel)
        return;
    m_contrastLevel = level;
    refresh();
}

void SvgIconWidget::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    refresh();
}

void SvgIconWidget::setMonochrome(bool monochrome)
{
    if (monochrome == m_monochrome)
        return;
    m_monochrome = monochrome;
    refresh();
}

void SvgIconWidget::setIconAspectRatioMode(Qt::AspectRatioMode mode)
{
    if (mode == m_aspectMode)
        return;
    m_aspectMode = mode;
    refresh();
}

QSize SvgIconWidget::sizeHint() const
{
    return DpiInfo(this).dipToLogical(m_sizeHintInDip);
}

QSize SvgIconWidget::minimumSizeHint() const
{
    return sizeHint();
}

void SvgIconWidget::refresh()
{
    // A null image is the sign to paintEvent() that it must render again.
    m_image = QImage();
    update();
}

void SvgIconWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    refresh();
}

void SvgIconWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        refresh();
}

void SvgIconWidget::paintEvent(QPaintEvent *)
{
    if (m_icon.isNull())
        return;
    const QRect r = contentsRect();
    if (m_image.isNull()) {
        // Renders in device pixels to stay sharp: a 16 wide area at ratio 1.5 gives 24 pixels, and
        // tagging the image with the ratio makes it draw 16 wide again.
        const double ratio = devicePixelRatioF();
        QImage image = m_icon.toImage(QSize(static_cast<int>(std::round(r.width() * ratio)),
                                            static_cast<int>(std::round(r.height() * ratio))),
                                      m_aspectMode);
        image.setDevicePixelRatio(ratio);
        if (m_monochrome) {
            // An explicit colour wins over the palette, so the contrast level has an effect only
            // while m_color is invalid.
            const QColor color = m_color.isValid() ? m_color : MPalette::instance(this)->text(m_contrastLevel);
            HslFilter(0, 0, 0, color).apply(&image);
        }
        // Runs after the tint, so the disabled look is derived from the tinted pixels.
        if (!isEnabled()) {
            HslFilter(0, -100, 50, QColor()).apply(&image);
            image = ImageUtil::setOpacity(image, 0.4);
        }
        m_image = image;
    }
    QPainter painter(this);
    painter.drawImage(r.topLeft(), m_image);
}
