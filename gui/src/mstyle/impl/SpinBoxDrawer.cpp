/*
 * Paints a spin box in layers: background, optional frame, the two buttons, then the line that
 * separates them from the field. drawComplexControl() finds the rectangles and sends each button
 * through the proxy style as a primitive; the up and down triangles come back to drawPrimitive()
 * here. Plus and minus symbols are not declared by this drawer and are painted elsewhere.
 */
#include "mstyle/impl/SpinBoxDrawer.h"

#include "dpi/DpiInfo.h"
#include "image/PainterUtil.h"
#include "mstyle/impl/IndicatorUtil.h"
#include "palette/MPalette.h"

#include <QCursor>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOption>
#include <QWidget>

namespace mstyle_impl {

SpinBoxDrawer::SpinBoxDrawer(QStyle *baseStyle)
    : StyleDrawer(baseStyle)
{
    setCanDrawComplexControl(QStyle::CC_SpinBox);
    setCanDrawPrimitive(QStyle::PE_IndicatorSpinUp);
    setCanDrawPrimitive(QStyle::PE_IndicatorSpinDown);
}

void SpinBoxDrawer::drawComplexControl(QStyle::ComplexControl control, const QStyleOptionComplex *option,
                                       QPainter *painter, const QWidget *widget) const
{
    const auto *spin = qstyleoption_cast<const QStyleOptionSpinBox *>(option);
    if (!spin) {
        baseStyle()->drawComplexControl(control, option, painter, widget);
        return;
    }
    // The option is const, so a copy carries each button's rectangle to the primitive calls, while
    // spin->rect stays the whole field.
    QStyleOptionSpinBox copy(*spin);
    painter->setPen(Qt::NoPen);
    painter->fillRect(spin->rect, IndicatorUtil::enabledGroupBase(option, widget));

    if (spin->frame) {
        const QRect f = baseStyle()->subControlRect(QStyle::CC_SpinBox, &copy, QStyle::SC_SpinBoxFrame, widget);
        painter->save();
        // The viewport moves the frame drawing onto the frame rectangle; save() and restore() keep
        // that shift away from the buttons.
        painter->setViewport(f);
        proxyStyle()->drawPrimitive(QStyle::PE_Frame, option, painter, widget);
        painter->restore();
    }

    // Without buttons the separating line is left out too.
    if (spin->buttonSymbols == QAbstractSpinBox::NoButtons)
        return;
    const bool plusMinus = spin->buttonSymbols == QAbstractSpinBox::PlusMinus;
    const QRect up = baseStyle()->subControlRect(QStyle::CC_SpinBox, &copy, QStyle::SC_SpinBoxUp, widget);
    const QRect down = baseStyle()->subControlRect(QStyle::CC_SpinBox, &copy, QStyle::SC_SpinBoxDown, widget);
    copy.rect = up;
    proxyStyle()->drawPrimitive(plusMinus ? QStyle::PE_IndicatorSpinPlus : QStyle::PE_IndicatorSpinUp, &copy, painter,
                                widget);
    copy.rect = down;
    proxyStyle()->drawPrimitive(plusMinus ? QStyle::PE_IndicatorSpinMinus : QStyle::PE_IndicatorSpinDown, &copy,
                                painter, widget);

    painter->save();
    const QRect &r = spin->rect;
    // Reaches from the left side of the up button to the field's right end over the full height,
    // so its left edge is one unbroken line beside both buttons. The edge helper gets no
    // rectangle, so the viewport places the line.
    painter->setViewport(QRect(QPoint(up.left(), r.top()), QPoint(r.right(), r.bottom())));
    PainterUtil::drawOnePhysicalPixelEdges(MPalette::instance(widget)->frame(), Qt::LeftEdge, painter);
    painter->restore();
}

void SpinBoxDrawer::drawPrimitive(QStyle::PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                  const QWidget *widget) const
{
    if (element != QStyle::PE_IndicatorSpinUp && element != QStyle::PE_IndicatorSpinDown)
        return;
    const MPalette *palette = MPalette::instance(widget);
    // Hover is worked out at paint time from the cursor position, separately for each button,
    // because the copied state belongs to the whole spin box. Without a widget there is no
    // highlight.
    const bool underCursor = widget && option->rect.contains(widget->mapFromGlobal(QCursor::pos()));
    painter->fillRect(option->rect, underCursor ? palette->selection() : IndicatorUtil::enabledGroupBase(option, widget));

    const QSize s = dpiInfoOf(widget).dipToLogical(QSize(7, 4));
    const QRect &a = option->rect;
    // Centres the triangle's box. The halves are whole numbers, so an odd remainder widens the
    // box: 7 in a 16 wide button gives dx 4 and a box of 8.
    const int dx = (a.width() - s.width()) / 2;
    const int dy = (a.height() - s.height()) / 2;
    const QRect box = a.adjusted(dx, dy, -dx, -dy);
    const int l = box.left();
    const int t = box.top();
    const int r = box.right();
    const int b = box.bottom();
    // The tip's x. A box 7 wide from 4 to 10 gives 4 + 7 / 2 = 7, its exact middle.
    const int m = l + (r - l + 1) / 2;
    QPainterPath path;
    if (element == QStyle::PE_IndicatorSpinUp) {
        path.moveTo(m, t);
        path.lineTo(l, b);
        path.lineTo(r, b);
        path.lineTo(m, t);
    } else {
        path.moveTo(m, b);
        path.lineTo(l, t);
        path.lineTo(r, t);
        path.lineTo(m, b);
    }
    painter->fillPath(path, palette->text(1));
}

} // namespace mstyle_impl
