/*
 * Paints a level from 0 to 1 as a horizontal bar of ten segments. Setting a value stores it and
 * schedules a repaint, and the paint event limits it to the valid range and draws the bar
 * vertically centred.
 */
#include "impl/SignalLevelWidget.h"

#include "dpi/DpiInfo.h"
#include "drawers/SignalLevelBarDrawer.h"
#include "palette/MPalette.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace media_device_view_kit_impl {

SignalLevelWidget::SignalLevelWidget(QWidget *parent)
    : QWidget(parent)
{
}

QSize SignalLevelWidget::sizeHint() const
{
    return DpiInfo(this).dipToLogical(QSize(200, 8));
}

QSize SignalLevelWidget::minimumSizeHint() const
{
    return DpiInfo(this).dipToLogical(QSize(50, 8));
}

void SignalLevelWidget::setValue(double value)
{
    m_value = value;
    update();
}

void SignalLevelWidget::paintEvent(QPaintEvent *)
{
    const double ratio = devicePixelRatioF();
    const int barHeight = sizeHint().height();
    SignalLevelBarDrawer drawer;
    drawer.setOrientation(Qt::Horizontal);
    drawer.setNumberOfSegments(10);
    drawer.setSpacing(DpiInfo(this).dipToLogicalX(2.0));
    drawer.setDarkTheme(MPalette::instance(this)->isDark());
    drawer.setSignalLevel(std::clamp(m_value, 0.0, 1.0));
    // The image is sized in device pixels: 200 x 8 logical at ratio 1.5 gives 300 x 12, and
    // setDevicePixelRatio below maps it back to 200 x 8.
    drawer.setImageSize(QSize(int(std::lround(width() * ratio)), int(std::lround(barHeight * ratio))));
    QImage image = drawer.draw();
    image.setDevicePixelRatio(ratio);
    QPainter painter(this);
    painter.drawImage(QPoint(0, (height() - barHeight) / 2), image);
}

} // namespace media_device_view_kit_impl
