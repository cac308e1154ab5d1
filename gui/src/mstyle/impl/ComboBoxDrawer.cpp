/*
 * Draws a combo box as a flat fill, a frame and a filled triangle placed where the base style puts
 * the arrow. The label is left to the base style, which receives a copy of the option without the
 * focus flag.
 */
#include "mstyle/impl/ComboBoxDrawer.h"

#include "dpi/DpiInfo.h"
#include "mstyle/impl/IndicatorUtil.h"
#include "palette/MPalette.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOption>

namespace mstyle_impl {

ComboBoxDrawer::ComboBoxDrawer(QStyle *baseStyle)
    : StyleDrawer(baseStyle)
{
    setCanDrawComplexControl(QStyle::CC_ComboBox);
    setCanDrawControl(QStyle::CE_ComboBoxLabel);
}

void ComboBoxDrawer::drawComplexControl(QStyle::ComplexControl control, const QStyleOptionComplex *option,
                                        QPainter *painter, const QWidget *widget) const
{
    if (control != QStyle::CC_ComboBox)
        return;
    const MPalette *palette = MPalette::instance(widget);
    const bool hovered = (option->state & QStyle::State_MouseOver) && (option->state & QStyle::State_Enabled);
    painter->fillRect(option->rect, hovered ? palette->selection() : IndicatorUtil::enabledGroupBase(option, widget));
    proxyStyle()->drawPrimitive(QStyle::PE_Frame, option, painter, widget);

    const QRect a = baseStyle()->subControlRect(QStyle::CC_ComboBox, option, QStyle::SC_ComboBoxArrow, widget);
    const QSize s = dpiInfoOf(widget).dipToLogical(QSize(8, 8));
    const int dx = (a.width() - s.width()) / 2;
    const int dy = (a.height() - s.height()) / 2;
    // Trimming both sides equally keeps the triangle centred. An arrow area 20 wide with a size of
    // 8 gives dx = 6 and a box 8 wide; at 21 the division rounds down and the box becomes 9 wide.
    const QRect box = a.adjusted(dx, dy, -dx, -dy);
    const int l = box.left();
    const int t = box.top();
    const int r = box.right();
    const int b = box.bottom();
    // QRect::right() is inclusive, hence the + 1: with l = 6 and r = 13 the tip lies at 10, half
    // of the 8 units along.
    const int m = l + (r - l + 1) / 2;
    QPainterPath path;
    path.moveTo(m, b);
    path.lineTo(l, t);
    path.lineTo(r, t);
    path.lineTo(m, b);
    painter->fillPath(path, palette->text(2));
}

void ComboBoxDrawer::drawControl(QStyle::ControlElement element, const QStyleOption *option, QPainter *painter,
                                 const QWidget *widget) const
{
    const auto *combo = qstyleoption_cast<const QStyleOptionComboBox *>(option);
    if (!combo) {
        QStyleOption copy(*option);
        copy.state &= ~QStyle::State_HasFocus;
        baseStyle()->drawControl(element, &copy, painter, widget);
        return;
    }
    // The copy keeps the combo box type, so the base style still finds the text and icon. A plain
    // QStyleOption copy would lose them, and the caller's option must stay unchanged.
    QStyleOptionComboBox copy(*combo);
    copy.state &= ~QStyle::State_HasFocus;
    baseStyle()->drawControl(element, &copy, painter, widget);
}

} // namespace mstyle_impl
