/*
 * Draws the hairline that other drawers request as PE_Frame through the application style. It runs
 * along the painter's viewport and ignores the option's rectangle, so a caller framing only part
 * of a device must set the viewport first.
 */
#include "mstyle/impl/FrameDrawer.h"

#include "image/PainterUtil.h"
#include "palette/MPalette.h"

#include <QStyleOption>

namespace mstyle_impl {

FrameDrawer::FrameDrawer(QStyle *baseStyle)
    : StyleDrawer(baseStyle)
{
    setCanDrawPrimitive(QStyle::PE_Frame);
}

void FrameDrawer::drawPrimitive(QStyle::PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                const QWidget *widget) const
{
    if (element != QStyle::PE_Frame)
        return;
    const MPalette *palette = MPalette::instance(widget);
    const bool focusedEditable =
        (option->state & QStyle::State_HasFocus) && !(option->state & QStyle::State_ReadOnly);
    PainterUtil::drawOnePhysicalPixelEdges(focusedEditable ? palette->selection() : palette->frame(), painter);
}

} // namespace mstyle_impl
