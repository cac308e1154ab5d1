/*
 * Paints the round indicator itself and leaves the composition of the whole radio button to
 * IndicatorUtil, which receives both the proxy and the base style. The indicator is built up in
 * order: outlined background, hover tint, then the dot, each over the one before.
 */
#include "mstyle/impl/RadioButtonDrawer.h"

#include "mstyle/impl/IndicatorUtil.h"
#include "palette/MPalette.h"

#include <QPainter>
#include <QStyleOption>

namespace mstyle_impl {

RadioButtonDrawer::RadioButtonDrawer(QStyle *baseStyle)
    : StyleDrawer(baseStyle)
{
    setCanDrawPrimitive(QStyle::PE_IndicatorRadioButton);
    setCanDrawControl(QStyle::CE_RadioButton);
}

void RadioButtonDrawer::drawPrimitive(QStyle::PrimitiveElement element, const QStyleOption *option,
                                      QPainter *painter, const QWidget *widget) const
{
    if (element != QStyle::PE_IndicatorRadioButton)
        return;
    const MPalette *palette = MPalette::instance(widget);
    // One device pixel in logical units, taken from the paint device rather than the widget, so it
    // also fits when painting into a pixmap with its own ratio.
    const double px = 1.0 / painter->device()->devicePixelRatio();
    const QRectF r(option->rect);
    // The pen is centred on the path, so an inset of one pixel keeps the outer half of the outline
    // inside the option's rectangle.
    const QRectF circle(r.x() + px, r.y() + px, r.width() - 2 * px, r.height() - 2 * px);
    // In a menu the outline, background and hover tint are left out and only the dot of a checked
    // item is painted.
    if (!IndicatorUtil::isMenu(widget)) {
        painter->setPen(QPen(palette->frame(), px));
        painter->setBrush(palette->bg(0));
        painter->drawEllipse(circle);
        if (option->state & QStyle::State_MouseOver) {
            // The transparent pen keeps the tint pass from stroking a second outline.
            painter->setPen(QPen(QColor(Qt::transparent), px));
            painter->setBrush(palette->selection());
            painter->drawEllipse(circle);
        }
    }
    if (option->state & QStyle::State_On) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(IndicatorUtil::markColor(option, widget));
        // A quarter off each side leaves a dot half as wide as the circle. For a rectangle 16 wide
        // at ratio 2 the circle is 15 wide, the inset 3.75 and the dot 7.5.
        const double dx = circle.width() / 4;
        const double dy = circle.height() / 4;
        painter->drawEllipse(circle.adjusted(dx, dy, -dx, -dy));
    }
}

void RadioButtonDrawer::drawControl(QStyle::ControlElement element, const QStyleOption *option, QPainter *painter,
                                    const QWidget *widget) const
{
    IndicatorUtil::drawButtonControl(proxyStyle(), baseStyle(), element, option, painter, widget);
}

} // namespace mstyle_impl
