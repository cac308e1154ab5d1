/*
 * Holds the colour choices and the layout shared by check boxes and radio buttons. The control is
 * split into an indicator and a label, each sent back through the application style so that the
 * drawer registered for it gets its turn.
 */
#include "mstyle/impl/IndicatorUtil.h"

#include "mstyle/impl/StyleDrawer.h"
#include "dpi/DpiInfo.h"
#include "palette/MPalette.h"

#include <QStyleOption>
#include <QWidget>

namespace mstyle_impl {

bool IndicatorUtil::isMenu(const QWidget *widget)
{
    // The lookup by class name also accepts classes derived from QMenu. qt_metacast is not a const
    // method, hence the cast; a null widget counts as no menu.
    return widget && const_cast<QWidget *>(widget)->qt_metacast("QMenu") != nullptr;
}

QColor IndicatorUtil::markColor(const QStyleOption *option, const QWidget *widget)
{
    const MPalette *palette = MPalette::instance(widget);
    if (option->state & QStyle::State_Selected)
        return palette->qpalette().color(QPalette::HighlightedText);
    return palette->text((option->state & QStyle::State_Enabled) ? 0 : 2);
}

QColor IndicatorUtil::enabledGroupBase(const QStyleOption *option, const QWidget *widget)
{
    // Active is used for every enabled option, so the base colour stays the same in an inactive
    // window.
    const QPalette::ColorGroup group =
        (option->state & QStyle::State_Enabled) ? QPalette::Active : QPalette::Disabled;
    return MPalette::instance(widget)->qpalette().color(group, QPalette::Base);
}

void IndicatorUtil::drawButtonControl(const QStyle *proxyStyle, QStyle *baseStyle, QStyle::ControlElement element,
                                      const QStyleOption *option, QPainter *painter, const QWidget *widget)
{
    const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
    if (!button) {
        baseStyle->drawControl(element, option, painter, widget);
        return;
    }
    const bool checkBox = element == QStyle::CE_CheckBox;
    const DpiInfo dpiInfo = StyleDrawer::dpiInfoOf(widget);
    QStyleOptionButton copy(*button);
    const QRect &r = button->rect;

    const QSize indicator = dpiInfo.dipToLogical(QSize(14, 14));
    // Centred vertically: in a row 20 high, an indicator of 14 starts 3 below the top.
    copy.rect = QRect(QPoint(r.left(), r.top() + (r.height() - indicator.height()) / 2), indicator);
    proxyStyle->drawPrimitive(checkBox ? QStyle::PE_IndicatorCheckBox : QStyle::PE_IndicatorRadioButton, &copy,
                              painter, widget);

    // Where a dip equals a logical unit, the label starts 14 + 4 = 18 to the right of the option's
    // left edge and runs to its right edge.
    const int labelLeft = r.left() + indicator.width() + dpiInfo.dipToLogicalX(4);
    copy.rect = QRect(QPoint(labelLeft, r.top()), QPoint(r.right(), r.bottom()));
    copy.palette = MPalette::instance(widget)->qpalette();
    // The disabled colour is written into all groups, so the label looks disabled whichever group
    // the label code reads.
    if (!(button->state & QStyle::State_Enabled))
        copy.palette.setBrush(QPalette::All, QPalette::WindowText,
                              copy.palette.color(QPalette::Disabled, QPalette::WindowText));
    proxyStyle->drawControl(checkBox ? QStyle::CE_CheckBoxLabel : QStyle::CE_RadioButtonLabel, &copy, painter,
                            widget);
}

} // namespace mstyle_impl
