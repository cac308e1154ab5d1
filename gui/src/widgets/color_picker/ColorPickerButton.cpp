/*
 * Paints a checkable round colour swatch. The base colour stays untouched; saturation and
 * lightness shifts are stored and applied anew at each paint, followed by darkening for hover and
 * press.
 */
#include "widgets/color_picker/ColorPickerButton.h"

#include "color/HslFilter.h"
#include "dpi/DpiInfo.h"

#include <QPainter>

ColorPickerButton::ColorPickerButton(const QColor &color, QWidget *parent)
    : QPushButton(parent)
    , m_color(color)
{
    setFixedSize(DpiInfo(this).dipToLogical(QSize(20, 20)));
    setCheckable(true);
    // Exclusive among the auto-exclusive buttons of the same parent, so one colour at a time is
    // picked.
    setAutoExclusive(true);
}

void ColorPickerButton::setSaturation(int saturation)
{
    m_saturation = saturation;
    update();
}

void ColorPickerButton::setLightness(int lightness)
{
    m_lightness = lightness;
    update();
}

QColor ColorPickerButton::fillColor() const
{
    QColor c = m_color;
    HslFilter(0, m_saturation, m_lightness, QColor()).apply(&c);
    if (testAttribute(Qt::WA_UnderMouse))
        c = c.darker(110);
    // Adds to the hover darkening: with both, brightness is divided by 1.1 twice, about 1.21.
    if (isDown())
        c = c.darker(110);
    return c;
}

void ColorPickerButton::paintEvent(QPaintEvent *)
{
    const int w = width();
    const int h = height();
    const QColor fill = fillColor();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(fill.darker(140), 2));
    painter.setBrush(fill);
    // The one-pixel inset leaves room for the outer half of the 2-wide outline.
    painter.drawEllipse(QRect(QPoint(1, 1), QPoint(w - 2, h - 2)));
    if (isChecked()) {
        painter.setBrush(Qt::white);
        // For a width of 20, q is 5, giving a centred white dot 10 wide.
        const int q = w / 4;
        painter.drawEllipse(QRect(QPoint(q, q), QPoint(w - 1 - q, h - 1 - q)));
    }
}
