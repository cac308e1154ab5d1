/*
 * Paints a tint as a filled circle, passed through HslFilter with the current saturation and
 * lightness, and adds a ring when checked. The setters store their value and schedule a repaint,
 * and the original tint stays untouched, so repeated changes do not accumulate.
 */
#include "impl/TintSwatch.h"

#include "color/HslFilter.h"
#include "dpi/DpiInfo.h"
#include "palette/MPalette.h"

#include <QPainter>

namespace palette_settings_impl {

TintSwatch::TintSwatch(const QColor &color, QWidget *parent)
    : QAbstractButton(parent)
    , m_color(color)
{
    setCheckable(true);
    setAutoExclusive(true);
    setCursor(Qt::PointingHandCursor);
    // The size is taken once, at construction. The virtual call resolves to this class's
    // sizeHint() here, even for a subclass.
    setFixedSize(sizeHint());
}

void TintSwatch::setSaturation(int saturation)
{
    m_saturation = saturation;
    update();
}

void TintSwatch::setLightness(int lightness)
{
    m_lightness = lightness;
    update();
}

QColor TintSwatch::displayedColor() const
{
    return HslFilter(0, m_saturation, m_lightness, QColor()).apply(m_color);
}

QSize TintSwatch::sizeHint() const
{
    return DpiInfo(this).dipToLogicalSize(20, 20);
}

void TintSwatch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    painter.setPen(Qt::NoPen);
    painter.setBrush(displayedColor());
    painter.drawEllipse(r);
    if (isChecked()) {
        painter.setPen(QPen(MPalette::instance(this)->text(0), 2));
        painter.setBrush(Qt::NoBrush);
        // Insetting by half the pen width keeps the ring inside the circle. In a 20 by 20 widget
        // the fill spans 1 to 19, the ring's path 2 to 18, and its stroke of 2 reaches out to
        // exactly 1 and 19.
        painter.drawEllipse(r.adjusted(1, 1, -1, -1));
    }
}

} // namespace palette_settings_impl
