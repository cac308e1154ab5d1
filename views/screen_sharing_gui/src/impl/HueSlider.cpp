/*
 * Maps slider positions to hues and back, and paints the groove as a rainbow with the handle in
 * the chosen colour. Both conversions go through the current range, so they still work if it is
 * changed from 0 to 359.
 */
#include "impl/HueSlider.h"

#include <QPainter>
#include <QStyleOptionSlider>

namespace screen_sharing_gui_impl {

HueSlider::HueSlider(QWidget *parent) : QSlider(Qt::Horizontal, parent)
{
    setRange(0, 359);
}

void HueSlider::setColor(const QColor &color)
{
    // Greys have no hue and report -1, which becomes 0, red.
    const int hue = qMax(0, color.toHsv().hsvHue());
    // With a range of 0 to 100, hue 180 gives 50, and hueValue() turns 50 back into 180.
    setValue(minimum() + qRound(double(hue) * (maximum() - minimum()) / 359));
    update();
}

int HueSlider::hueValue() const
{
    const int span = maximum() - minimum();
    // An empty range would divide by zero.
    return span == 0 ? 0 : qRound(double(value() - minimum()) * 359 / span);
}

QColor HueSlider::color() const
{
    return QColor::fromHsv(hueValue(), 255, 255, 255).toRgb();
}

void HueSlider::paintEvent(QPaintEvent *)
{
    if (m_pattern.isNull()) {
        m_pattern = QImage(360, 1, QImage::Format_ARGB32_Premultiplied);
        for (int i = 0; i < 360; ++i)
            m_pattern.setPixel(i, 0, QColor::fromHsv(i, 255, 255).rgba());
    }
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect groove = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);

    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.setPen(Qt::NoPen);
    QBrush brush(m_pattern);
    // Stretches the 360 by 1 strip over the groove: at 180 pixels wide, hue 180 starts 90 pixels
    // in.
    brush.setTransform(QTransform::fromTranslate(groove.left(), groove.top())
                           .scale(groove.width() / 360.0, groove.height()));
    painter.setBrush(brush);
    const double radius = groove.height() / 2.0;
    painter.drawRoundedRect(groove, radius, radius);
    painter.setBrush(color());
    painter.drawEllipse(handle);
}

} // namespace screen_sharing_gui_impl
