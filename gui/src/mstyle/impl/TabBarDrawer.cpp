/*
 * Paints tab bars from three elements: the bar's base, the tab and the tab's label.
 * drawTabBarTab() fills the background, adds the hairlines and the icon, then sends the label
 * through the proxy style with a narrowed rectangle, and it comes back as an element of its own.
 * Fill and text colours come from the option's palette, the hairlines from the widget's MPalette.
 */
#include "mstyle/impl/TabBarDrawer.h"

#include "dpi/DpiInfo.h"
#include "image/PainterUtil.h"
#include "palette/MPalette.h"

#include <QMetaEnum>
#include <QPainter>
#include <QStyleOption>
#include <QWidget>

namespace mstyle_impl {

namespace {

// Disabled is tested first, so a disabled tab in an active window still gets the disabled colours.
QPalette::ColorGroup tabColorGroup(QStyle::State state)
{
    if (!(state & QStyle::State_Enabled))
        return QPalette::Disabled;
    return (state & QStyle::State_Active) ? QPalette::Active : QPalette::Inactive;
}

} // namespace

TabBarDrawer::TabBarDrawer(QStyle *baseStyle)
    : StyleDrawer(baseStyle)
{
    setCanDrawPrimitive(QStyle::PE_FrameTabBarBase);
    setCanDrawControl(QStyle::CE_TabBarTab);
    setCanDrawControl(QStyle::CE_TabBarTabLabel);
}

void TabBarDrawer::drawControl(QStyle::ControlElement element, const QStyleOption *option, QPainter *painter,
                               const QWidget *widget) const
{
    const auto *tab = qstyleoption_cast<const QStyleOptionTab *>(option);
    if (!tab)
        return;
    switch (element) {
    case QStyle::CE_TabBarTab: drawTabBarTab(tab, painter, widget); break;
    case QStyle::CE_TabBarTabLabel: drawTabBarTabLabel(tab, painter, widget); break;
    default:
        // Reached only if an element is sent here that has no case above; it is logged and nothing
        // is painted.
        qCritical() << "Unexpected paint request of control element:"
                    << QMetaEnum::fromType<QStyle::ControlElement>().valueToKey(element);
    }
}

void TabBarDrawer::drawPrimitive(QStyle::PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                 const QWidget *widget) const
{
    if (element == QStyle::PE_FrameTabBarBase)
        drawFrameTabBarBase(option, painter, widget);
}

void TabBarDrawer::drawTabBarTab(const QStyleOptionTab *option, QPainter *painter, const QWidget *widget) const
{
    const QRect &r = option->rect;
    const QPalette::ColorGroup group = tabColorGroup(option->state);
    const QPalette::ColorRole role = (option->state & QStyle::State_Selected) ? QPalette::Highlight : QPalette::Base;
    painter->fillRect(r, option->palette.color(group, role));

    // Only the hairlines need the shifted viewport. It is put back by hand because the icon and
    // label below use the tab's original coordinates.
    const QRect viewport = painter->viewport();
    painter->setViewport(r);
    PainterUtil::drawOnePhysicalPixelEdges(MPalette::instance(widget)->separator(), Qt::RightEdge | Qt::BottomEdge,
                                           painter);
    painter->setViewport(viewport);

    const bool hasIcon = !option->icon.isNull() && option->iconSize.width() > 0 && option->iconSize.height() > 0;
    if (hasIcon) {
        const QSize iconSize = option->iconSize;
        // The icon sits flush left and is centred vertically: 16 high in a tab of 24, it starts 4
        // below the top.
        const QRect iconRect(r.left(), r.top() + (r.height() - iconSize.height()) / 2, iconSize.width(),
                             iconSize.height());
        const QIcon::Mode mode = (option->state & QStyle::State_Enabled) ? QIcon::Normal : QIcon::Disabled;
        option->icon.paint(painter, iconRect, Qt::AlignLeft | Qt::AlignTop, mode, QIcon::Off);
    }

    const int gap = dpiInfoOf(widget).dipToLogicalX(4);
    const int buttonWidth = option->rightButtonSize.width();
    QRect labelRect;
    if (hasIcon) {
        // Tab 100 wide, icon 16, button 14, gap 4: the label starts at 20, is 66 wide and ends at
        // 86, where the button begins. The gap lies between icon and label here; without an icon
        // it lies between label and button.
        labelRect = QRect(r.left() + option->iconSize.width() + gap, r.top(),
                          r.width() - option->iconSize.width() - buttonWidth - gap, r.height());
    } else {
        labelRect = QRect(r.left(), r.top(), r.width() - buttonWidth - gap, r.height());
    }
    // Only the rectangle differs in the copy; state, text and palette go on to the label
    // unchanged.
    QStyleOptionTab label(*option);
    label.rect = labelRect;
    proxyStyle()->drawControl(QStyle::CE_TabBarTabLabel, &label, painter, widget);
}

void TabBarDrawer::drawTabBarTabLabel(const QStyleOptionTab *option, QPainter *painter, const QWidget *) const
{
    const QPalette::ColorRole role =
        (option->state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::ButtonText;
    painter->setPen(option->palette.color(tabColorGroup(option->state), role));
    painter->drawText(option->rect, Qt::AlignCenter, option->text);
}

void TabBarDrawer::drawFrameTabBarBase(const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    // The area is taken from the widget's size and not from the option's rectangle, so without a
    // widget there is nothing to fill.
    if (!widget)
        return;
    painter->fillRect(QRect(0, 0, widget->width(), widget->height()), option->palette.color(QPalette::Base));
    PainterUtil::drawOnePhysicalPixelEdges(MPalette::instance(widget)->separator(), Qt::BottomEdge, painter);
}

} // namespace mstyle_impl
