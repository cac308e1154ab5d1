#pragma once

#include <QColor>

class QPainter;

namespace meetings_view_impl {

// Lines of the schedule, one device pixel wide, as a solid pen of width 1 / device pixel
// ratio sets them: a horizontal line on the device row that holds its y, a vertical one
// on the device column that holds its x. That pen draws a line pixel by pixel, one span
// each, and the raster engine hands every batch of more than about a hundred spans to its
// thread pool, whose starts and waits cost more than the line. At ratios 1 and 2 without
// a world transform the line is blended from an image of its pixels on this thread; other
// painters get the pen.
class ScheduleLinePainter
{
public:
    explicit ScheduleLinePainter(QPainter *painter);

    void setColor(const QColor &color);
    // From x1 to x2 at y, in the painter's logical coordinates.
    void drawHorizontal(double y, double x1, double x2);
    // From y1 to y2 at x.
    void drawVertical(double x, double y1, double y2);

private:
    void drawWithPen(double x1, double y1, double x2, double y2);

    QPainter *m_painter;
    QColor m_color;
    double m_ratio;
    bool m_isBlitted;
};

} // namespace meetings_view_impl
