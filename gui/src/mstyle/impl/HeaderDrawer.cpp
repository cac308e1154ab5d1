/*
 * Fills the part of a header without sections using the Base brush of the option's own palette,
 * and draws nothing for any other element.
 */
#include "mstyle/impl/HeaderDrawer.h"

#include <QPainter>
#include <QStyleOption>

namespace mstyle_impl {

HeaderDrawer::HeaderDrawer(QStyle *baseStyle)
    : StyleDrawer(baseStyle)
{
    setCanDrawControl(QStyle::CE_HeaderEmptyArea);
}

void HeaderDrawer::drawControl(QStyle::ControlElement element, const QStyleOption *option, QPainter *painter,
                               const QWidget *) const
{
    if (element == QStyle::CE_HeaderEmptyArea)
        painter->fillRect(option->rect, option->palette.brush(QPalette::Base));
}

} // namespace mstyle_impl
