/*
 * Lets the base style lay out and paint the group box with a replaced title colour, and turns the
 * box's frame into the common hairline.
 */
#include "mstyle/impl/GroupBoxDrawer.h"

#include "palette/MPalette.h"

#include <QPainter>
#include <QStyleOption>

namespace mstyle_impl {

GroupBoxDrawer::GroupBoxDrawer(QStyle *baseStyle)
    : StyleDrawer(baseStyle)
{
    setCanDrawComplexControl(QStyle::CC_GroupBox);
    setCanDrawPrimitive(QStyle::PE_FrameGroupBox);
}

void GroupBoxDrawer::drawComplexControl(QStyle::ComplexControl control, const QStyleOptionComplex *option,
                                        QPainter *painter, const QWidget *widget) const
{
    const auto *groupBox = qstyleoption_cast<const QStyleOptionGroupBox *>(option);
    if (!groupBox) {
        baseStyle()->drawComplexControl(control, option, painter, widget);
        return;
    }
    QStyleOptionGroupBox copy(*groupBox);
    // An enabled box uses the Active group even in an inactive window, so its title does not
    // change colour when the window loses focus.
    const QPalette::ColorGroup group =
        (option->state & QStyle::State_Enabled) ? QPalette::Active : QPalette::Disabled;
    copy.textColor = MPalette::instance(widget)->qpalette().color(group, QPalette::Text);
    baseStyle()->drawComplexControl(control, &copy, painter, widget);
}

void GroupBoxDrawer::drawPrimitive(QStyle::PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                   const QWidget *widget) const
{
    if (element != QStyle::PE_FrameGroupBox)
        return;
    // PE_Frame outlines the viewport, so it is narrowed to the box. It is not reset here; for
    // calls through MStyleImpl the painter guard there restores it.
    painter->setViewport(option->rect);
    proxyStyle()->drawPrimitive(QStyle::PE_Frame, option, painter, widget);
}

} // namespace mstyle_impl
