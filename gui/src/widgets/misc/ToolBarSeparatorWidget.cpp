/*
 * Lets the style draw the line as a framed shape, but with the colour looked up in MPalette at
 * each repaint.
 */
#include "widgets/misc/ToolBarSeparatorWidget.h"

#include "palette/MPalette.h"

#include <QPainter>
#include <QStyleOptionFrame>

ToolBarSeparatorWidget::ToolBarSeparatorWidget(Qt::Orientation orientation, QFrame::Shadow shadow, QWidget *parent)
    : QFrame(parent)
    , m_orientation(orientation)
{
    setFrameShape(orientation == Qt::Horizontal ? QFrame::HLine : QFrame::VLine);
    setFrameShadow(shadow);
}

ToolBarSeparatorWidget::ToolBarSeparatorWidget(Qt::Orientation orientation, QWidget *parent)
    : ToolBarSeparatorWidget(orientation, QFrame::Plain, parent)
{
}

void ToolBarSeparatorWidget::paintEvent(QPaintEvent *)
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    option.frameShape = m_orientation == Qt::Horizontal ? QFrame::HLine : QFrame::VLine;
    // Only the option's copy of the palette is changed. The widget's own palette stays as it was,
    // so painting causes no palette change event.
    option.palette.setBrush(foregroundRole(), QBrush(MPalette::instance(this)->frame()));
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    style()->drawControl(QStyle::CE_ShapedFrame, &option, &painter, this);
}
