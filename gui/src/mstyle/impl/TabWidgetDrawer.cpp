/*
 * Paints the pane of a tab widget: first the fill, then a hairline around it.
 */
#include "mstyle/impl/TabWidgetDrawer.h"

#include "image/PainterUtil.h"
#include "palette/MPalette.h"

#include <QPainter>
#include <QStyleOption>

namespace mstyle_impl {

TabWidgetDrawer::TabWidgetDrawer(QStyle *baseStyle)
    : StyleDrawer(baseStyle)
{
    setCanDrawPrimitive(QStyle::PE_FrameTabWidget);
}

void TabWidgetDrawer::drawPrimitive(QStyle::PrimitiveElement element, const QStyleOption *option,
                                    QPainter *painter, const QWidget *widget) const
{
    if (element == QStyle::PE_FrameTabWidget)
        drawFrameTabWidget(option, painter, widget);
}

void TabWidgetDrawer::drawFrameTabWidget(const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    painter->fillRect(option->rect, option->palette.color(QPalette::Window));
    // Must follow the fill, whose coordinates it would otherwise shift. It is not undone here,
    // since the style saves the painter state around a drawer's call.
    painter->setViewport(option->rect);
    PainterUtil::drawOnePhysicalPixelEdges(MPalette::instance(widget)->separator(), painter);
}

} // namespace mstyle_impl
