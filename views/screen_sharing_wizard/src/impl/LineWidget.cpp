/*
 * Draws one straight line through the middle of the widget and reports a size that is fixed across
 * the line and flexible along it. The width is kept in device-independent units and converted on
 * use, for the size hints and the pen alike. The setters ignore unchanged values and otherwise ask
 * for a new layout and a repaint.
 */
#include "impl/LineWidget.h"

#include "dpi/DpiInfo.h"
#include "palette/MPalette.h"

#include <QPainter>

#include <cmath>

namespace screen_sharing_wizard_impl {

LineWidget::LineWidget(QWidget *parent)
    : LineWidget(Qt::Horizontal, 1.0, parent)
{
}

LineWidget::LineWidget(Qt::Orientation orientation, double lineWidthInDip, QWidget *parent)
    : QWidget(parent)
    , m_orientation(orientation)
    , m_lineWidthInDip(std::max(0.0, lineWidthInDip))
{
    updateSizePolicy();
}

void LineWidget::setOrientation(Qt::Orientation orientation)
{
    if (orientation == m_orientation)
        return;
    m_orientation = orientation;
    updateSizePolicy();
    updateGeometry();
    update();
}

void LineWidget::setLineWidthInDip(double lineWidthInDip)
{
    lineWidthInDip = std::max(0.0, lineWidthInDip);
    // qFuzzyCompare does not work when one value is 0, which is a legal width here; adding 1.0 to
    // both avoids that.
    if (qFuzzyCompare(lineWidthInDip + 1.0, m_lineWidthInDip + 1.0))
        return;
    m_lineWidthInDip = lineWidthInDip;
    updateGeometry();
    update();
}

void LineWidget::updateSizePolicy()
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed, QSizePolicy::Line);
    if (m_orientation == Qt::Horizontal) {
        policy.setHorizontalStretch(1);
    } else {
        policy = QSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred, QSizePolicy::Line);
        policy.setVerticalStretch(1);
    }
    setSizePolicy(policy);
}

int LineWidget::thickness() const
{
    // Rounds up, so a scaled width of 1.25 reserves 2 units and the pen fits.
    return int(std::ceil(DpiInfo(this).dipToLogicalY(m_lineWidthInDip)));
}

QSize LineWidget::sizeHint() const
{
    const int length = DpiInfo(this).dipToLogicalX(50);
    return m_orientation == Qt::Horizontal ? QSize(length, thickness()) : QSize(thickness(), length);
}

QSize LineWidget::minimumSizeHint() const
{
    return QSize(thickness(), thickness());
}

void LineWidget::paintEvent(QPaintEvent *)
{
    const double penWidth = DpiInfo(this).dipToLogicalY(m_lineWidthInDip);
    // A pen of width 0 would still draw a one-pixel line.
    if (penWidth <= 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(MPalette::instance(this)->text(3), penWidth, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin));
    // Round caps reach half a pen width past the end points, so the points move in by that much: a
    // pen of 2 on a width of 50 runs from 1 to 49.
    if (m_orientation == Qt::Horizontal)
        painter.drawLine(QPointF(penWidth / 2, height() / 2.0), QPointF(width() - penWidth / 2, height() / 2.0));
    else
        painter.drawLine(QPointF(width() / 2.0, penWidth / 2), QPointF(width() / 2.0, height() - penWidth / 2));
}

} // namespace screen_sharing_wizard_impl
