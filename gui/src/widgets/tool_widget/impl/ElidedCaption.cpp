/*
 * Draws a label's text cut to the current width with an ellipsis, and reports a minimum width of
 * zero so that a layout may shrink it below its text.
 */
#include "widgets/tool_widget/impl/ElidedCaption.h"

#include <QPainter>

namespace tool_widget_impl {

QSize ElidedCaption::minimumSizeHint() const
{
    return {0, QLabel::minimumSizeHint().height()};
}

QString ElidedCaption::displayedText() const
{
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

void ElidedCaption::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(contentsRect(), Qt::AlignLeft | Qt::AlignVCenter, displayedText());
}

} // namespace tool_widget_impl
