/*
 * Draws a line edit in a chain: the panel fills the background and asks for the line edit frame,
 * which in turn asks for the common frame. Both requests go through the application style.
 */
#include "mstyle/impl/LineEditDrawer.h"

#include <QPainter>
#include <QStyleOption>
#include <QWidget>

namespace mstyle_impl {

LineEditDrawer::LineEditDrawer(QStyle *baseStyle)
    : StyleDrawer(baseStyle)
{
    setCanDrawPrimitive(QStyle::PE_PanelLineEdit);
    setCanDrawPrimitive(QStyle::PE_FrameLineEdit);
}

void LineEditDrawer::drawPrimitive(QStyle::PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                   const QWidget *widget) const
{
    if (element == QStyle::PE_PanelLineEdit) {
        // The fill colour comes from the widget's own palette, so without a widget neither
        // background nor frame is drawn.
        if (!widget)
            return;
        const QPalette::ColorGroup group =
            (option->state & QStyle::State_Enabled) ? QPalette::Active : QPalette::Disabled;
        painter->fillRect(option->rect, widget->palette().color(group, QPalette::Base));
        proxyStyle()->drawPrimitive(QStyle::PE_FrameLineEdit, option, painter, widget);
        return;
    }
    if (element == QStyle::PE_FrameLineEdit) {
        const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
        // A line width of 0 marks a frameless line edit, which keeps its background but gets no
        // hairline.
        if (frame && frame->lineWidth > 0)
            proxyStyle()->drawPrimitive(QStyle::PE_Frame, option, painter, widget);
    }
}

} // namespace mstyle_impl
