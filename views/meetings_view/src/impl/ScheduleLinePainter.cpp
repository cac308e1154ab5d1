/*
 * Draws straight lines in one of two ways, chosen once in the constructor. The image path snaps
 * both ends to device pixels with the helpers below, while the other path leaves that to the pen.
 * A colour set with setColor holds for the lines that follow.
 */
#include "impl/ScheduleLinePainter.h"

#include <QImage>
#include <QPainter>
#include <QPaintDevice>

#include <cmath>

namespace meetings_view_impl {

namespace {

// The device pixels from a to b (logical) along one axis, starting at the pixel holding a.
int pixelCount(double a, double b, double ratio)
{
    // At ratio 2, from 10.2 to 20.6 gives 42 - 20 = 22 pixels. A reversed range gives 0.
    return std::max(0, int(std::ceil(b * ratio)) - int(std::floor(a * ratio)));
}

// The logical position of the device pixel that holds v.
double pixelStart(double v, double ratio)
{
    return std::floor(v * ratio) / ratio;
}

} // namespace

// The transform is read only here, so one set on the painter later goes unnoticed. The painter
// must outlive this object.
ScheduleLinePainter::ScheduleLinePainter(QPainter *painter)
    : m_painter(painter)
    , m_ratio(painter->device() ? painter->device()->devicePixelRatioF() : 1.0)
    , m_isBlitted((m_ratio == 1.0 || m_ratio == 2.0) && painter->transform().type() == QTransform::TxNone)
{
}

void ScheduleLinePainter::setColor(const QColor &color)
{
    m_color = color;
}

void ScheduleLinePainter::drawHorizontal(double y, double x1, double x2)
{
    if (!m_isBlitted) {
        drawWithPen(x1, y, x2, y);
        return;
    }
    const int length = pixelCount(x1, x2, m_ratio);
    if (length <= 0)
        return;
    QImage line(length, 1, QImage::Format_ARGB32_Premultiplied);
    line.fill(m_color);
    // Without the ratio, a line at ratio 2 would come out twice as long and thick.
    line.setDevicePixelRatio(m_ratio);
    m_painter->drawImage(QPointF(pixelStart(x1, m_ratio), pixelStart(y, m_ratio)), line);
}

void ScheduleLinePainter::drawVertical(double x, double y1, double y2)
{
    if (!m_isBlitted) {
        drawWithPen(x, y1, x, y2);
        return;
    }
    const int length = pixelCount(y1, y2, m_ratio);
    if (length <= 0)
        return;
    QImage line(1, length, QImage::Format_ARGB32_Premultiplied);
    line.fill(m_color);
    line.setDevicePixelRatio(m_ratio);
    m_painter->drawImage(QPointF(pixelStart(x, m_ratio), pixelStart(y1, m_ratio)), line);
}

void ScheduleLinePainter::drawWithPen(double x1, double y1, double x2, double y2)
{
    m_painter->setPen(QPen(m_color, 1.0 / m_ratio, Qt::SolidLine));
    m_painter->drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

} // namespace meetings_view_impl
