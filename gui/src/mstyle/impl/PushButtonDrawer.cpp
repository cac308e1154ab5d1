/*
 * Registers for the push button element and then passes each request to the base style with its
 * arguments unchanged.
 */
#include "mstyle/impl/PushButtonDrawer.h"

namespace mstyle_impl {

PushButtonDrawer::PushButtonDrawer(QStyle *baseStyle)
    : StyleDrawer(baseStyle)
{
    setCanDrawControl(QStyle::CE_PushButton);
}

void PushButtonDrawer::drawControl(QStyle::ControlElement element, const QStyleOption *option, QPainter *painter,
                                   const QWidget *widget) const
{
    baseStyle()->drawControl(element, option, painter, widget);
}

} // namespace mstyle_impl
