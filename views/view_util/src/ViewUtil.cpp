#include "ViewUtil.h"

#include "dpi/DpiInfo.h"
#include "palette/MPalette.h"

#include <QPainter>
#include <QWidget>

QPen ViewUtil::accentPen(const QWidget *widget)
{
    QPen pen(QBrush(MPalette::instance(widget)->accent().lighter(150)), DpiInfo(widget).dipToLogicalX(2));
    pen.setStyle(Qt::DotLine);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

void ViewUtil::drawAccentRect(QWidget *widget, const QMargins &margins)
{
    QPainter painter(widget);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QPen pen = accentPen(widget);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const int w = pen.width();
    const int h = w / 2;
    painter.drawRect(QRect(margins.left() + h, margins.top() + h,
                           widget->width() - margins.left() - margins.right() - w,
                           widget->height() - margins.top() - margins.bottom() - w));
}

void ViewUtil::drawAccentRect(QWidget *widget)
{
    drawAccentRect(widget, QMargins());
}
