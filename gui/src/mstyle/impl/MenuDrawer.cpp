/*
 * Paints a menu in separate steps: the panel fill, the hairline frame and each item. drawControl
 * checks the option type and passes items to drawMenuItem, which lays out icon cell, text and
 * arrow as if left to right and mirrors each rectangle with QStyle::visualRect only when it is
 * used. Indicators and text measuring go through the proxy style, unhandled elements to the base
 * style. sizeFromContents reserves the room that drawMenuItem later spends on insets, icon cell
 * and arrow, so the two must change together.
 */
#include "mstyle/impl/MenuDrawer.h"

#include "dpi/DpiInfo.h"
#include "image/PainterUtil.h"
#include "palette/MPalette.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOption>

namespace mstyle_impl {

MenuDrawer::MenuDrawer(QStyle *baseStyle)
    : StyleDrawer(baseStyle)
{
    setCanDrawPrimitive(QStyle::PE_PanelMenu);
    setCanDrawPrimitive(QStyle::PE_FrameMenu);
    setCanDrawControl(QStyle::CE_MenuItem);
    setCanDrawControl(QStyle::CE_MenuEmptyArea);
}

void MenuDrawer::drawPrimitive(QStyle::PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                               const QWidget *widget) const
{
    const MPalette *palette = MPalette::instance(widget);
    switch (element) {
    case QStyle::PE_PanelMenu:
        // Stays off for the painter after this call; later drawing that needs smooth edges has to
        // switch it on again.
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->fillRect(option->rect, palette->qpalette().color(QPalette::Window));
        break;
    case QStyle::PE_FrameMenu: PainterUtil::drawOnePhysicalPixelEdges(palette->separator(), painter); break;
    default: baseStyle()->drawPrimitive(element, option, painter, widget);
    }
}

void MenuDrawer::drawControl(QStyle::ControlElement element, const QStyleOption *option, QPainter *painter,
                             const QWidget *widget) const
{
    switch (element) {
    case QStyle::CE_MenuItem:
        if (const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option))
            drawMenuItem(item, painter, widget);
        break;
    // Deliberately paints nothing: what is already there stays visible, and the base style gets no
    // chance to draw over it.
    case QStyle::CE_MenuEmptyArea: break;
    default: baseStyle()->drawControl(element, option, painter, widget);
    }
}

QSize MenuDrawer::sizeFromContents(const QStyleOptionMenuItem *option, const QSize &contentsSize,
                                   const QWidget *widget)
{
    const bool subMenu = option->menuItemType == QStyleOptionMenuItem::SubMenu;
    // The height of 10 dip equals the vertical insets, 1 + 4 + 4 + 1. In the width, insets take 1
    // + 4 + 2 + 1 = 8, the icon cell 16 and the gap after it 8, which is 32 of the 34. A sub-menu
    // adds 16 for its arrow and the gap before it.
    return contentsSize + dpiInfoOf(widget).dipToLogical(QSize(subMenu ? 50 : 34, 10));
}

void MenuDrawer::drawMenuItem(const QStyleOptionMenuItem *option, QPainter *painter, const QWidget *widget) const
{
    const DpiInfo dpiInfo = dpiInfoOf(widget);
    const MPalette *palette = MPalette::instance(widget);
    const QPalette qpalette = palette->qpalette();
    const QRect &r = option->rect;

    switch (option->menuItemType) {
    case QStyleOptionMenuItem::Separator: {
        // Dividing by the pixel ratio gives a line one device pixel thick: at ratio 2 the pen is
        // 0.5 logical units wide. Without antialiasing it stays crisp instead of spreading over
        // two rows.
        QPen pen(QBrush(palette->overlay()), 1.0 / dpiInfo.m_devicePixelRatio, Qt::SolidLine, Qt::SquareCap,
                 Qt::BevelJoin);
        painter->setPen(pen);
        painter->setRenderHint(QPainter::Antialiasing, false);
        const int m = (r.top() + r.bottom()) / 2;
        painter->drawLine(QPoint(r.left(), m), QPoint(r.right(), m));
        return;
    }
    case QStyleOptionMenuItem::Normal:
    case QStyleOptionMenuItem::DefaultItem:
    case QStyleOptionMenuItem::SubMenu: break;
    // Other item types, such as scrollers and tear-off handles, end here with nothing drawn.
    default: return;
    }

    const bool enabled = option->state & QStyle::State_Enabled;
    const bool highlighted = enabled && (option->state & (QStyle::State_Selected | QStyle::State_MouseOver));
    const QMargins margins = dpiInfo.dipToLogical(MenuItemMargins);
    const QMargins paddings = dpiInfo.dipToLogical(MenuItemPaddings);
    if (highlighted)
        painter->fillRect(r.marginsRemoved(margins), qpalette.color(QPalette::Highlight));

    // Qt passes label and shortcut in one string: "Open\tCtrl+O" splits into "Open" and "Ctrl+O".
    // Without a tab the whole text is the label and the shortcut stays empty.
    const qsizetype tab = option->text.indexOf(QLatin1Char('\t'));
    const QString label = tab < 0 ? option->text : option->text.left(tab);
    const QString shortcut = tab < 0 ? QString() : option->text.mid(tab + 1);

    // Insets are 5 dip on the left, top and bottom but 3 on the right. At one unit per dip, an
    // item 200 wide starting at x = 0 has its contents from 5 to 196.
    const QRect contents = r.marginsRemoved(margins + paddings);
    const int gap = dpiInfo.dipToLogicalX(8);
    const QSize iconSize = dpiInfo.dipToLogicalSize(16);
    // The cell is reserved even when the item has neither icon nor indicator, so that all labels
    // start at the same x.
    const QRect iconCell(QPoint(contents.left(), contents.top() + (contents.height() - iconSize.height()) / 2),
                         iconSize);
    // QRect::right() is the last column inside the rectangle, hence the extra 1. In the example
    // above the cell covers 5 to 20 and the text starts at 29.
    QRect textArea(QPoint(iconCell.right() + 1 + gap, contents.top()), QPoint(contents.right(), contents.bottom()));

    QRect arrowCell;
    if (option->menuItemType == QStyleOptionMenuItem::SubMenu) {
        // Forcing the lowest bit makes the height odd, so the arrow has a middle row; a converted
        // value of 8 becomes 9.
        const int a = dpiInfo.dipToLogicalX(7) | 1;
        arrowCell = QRect(QPoint(textArea.right() - a / 2, textArea.top() + (textArea.height() - a) / 2),
                          QPoint(textArea.right(), textArea.top() + (textArea.height() - a) / 2 + a - 1));
        // Must follow the arrow cell, which is placed from the old right edge. With a = 7 and a
        // gap of 8 the cell is 4 wide and the text loses 12, which leaves exactly 8 free columns
        // between them.
        textArea.setRight(textArea.right() - (a / 2 + gap + 1));
    }

    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    // Measured after the arrow has taken its share, so neither label nor shortcut can be aligned
    // into the arrow's space.
    const QRect labelRect = proxyStyle()->itemTextRect(option->fontMetrics, textArea, flags, enabled, label);
    QRect shortcutRect;
    if (!shortcut.isEmpty())
        shortcutRect = proxyStyle()->itemTextRect(option->fontMetrics, textArea,
                                                  Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, enabled,
                                                  shortcut);

    // An indicator wins over an icon, as both would use the same cell: a checkable item with an
    // icon shows only the indicator.
    if (option->checkType != QStyleOptionMenuItem::NotCheckable) {
        QStyleOptionButton button;
        button.state = option->state;
        button.direction = option->direction;
        button.fontMetrics = option->fontMetrics;
        button.styleObject = option->styleObject;
        button.palette = qpalette;
        const QRect inner = iconCell.marginsRemoved(dpiInfo.dipToLogicalMargins(2));
        // Cell and bounds shrink by the same amount on both sides, so mirroring gives the same
        // place as it would within the full contents.
        button.rect = QStyle::visualRect(option->direction, contents.marginsRemoved(dpiInfo.dipToLogicalMargins(2)),
                                         inner);
        // Indicator drawing goes by State_On, as in RadioButtonDrawer, so the menu's own checked
        // flag has to be translated.
        if (option->checked)
            button.state |= QStyle::State_On;
        proxyStyle()->drawPrimitive(option->checkType == QStyleOptionMenuItem::Exclusive
                                        ? QStyle::PE_IndicatorRadioButton
                                        : QStyle::PE_IndicatorCheckBox,
                                    &button, painter, widget);
    } else if (!option->icon.isNull()) {
        const QIcon::Mode mode = !enabled ? QIcon::Disabled : highlighted ? QIcon::Selected : QIcon::Normal;
        option->icon.paint(painter, QStyle::visualRect(option->direction, contents, iconCell), Qt::AlignCenter, mode,
                           QIcon::Off);
    }

    QColor color;
    if (!enabled)
        color = qpalette.color(QPalette::Disabled, QPalette::Text);
    else if (highlighted)
        color = qpalette.color(QPalette::HighlightedText);
    else
        color = qpalette.color(QPalette::Text);

    // Only a sub-menu sets this cell; for other items it is still a null rectangle and thus
    // invalid.
    if (arrowCell.isValid()) {
        const QRectF c(QStyle::visualRect(option->direction, contents, arrowCell));
        const double left = c.left();
        const double top = c.top();
        const double right = left + c.width() - 1;
        const double bottom = top + c.height() - 1;
        const double height = bottom - top + 1;
        QPainterPath path;
        // visualRect moves the cell but does not flip what is drawn in it, so the tip is turned to
        // the left here for right-to-left menus.
        if (option->direction == Qt::RightToLeft) {
            path.moveTo(left, top + height * 0.5);
            path.lineTo(right, top);
            path.lineTo(right, bottom);
        } else {
            path.moveTo(right, top + height * 0.5);
            path.lineTo(left, top);
            path.lineTo(left, bottom);
        }
        path.closeSubpath();
        painter->fillPath(path, color);
    }

    painter->setPen(color);
    // Left alignment serves the shortcut too, because its rectangle was already placed at the far
    // edge. TextDontClip lets glyphs reach slightly beyond the measured rectangle without being
    // cut.
    const int textFlags = flags | Qt::TextDontClip | Qt::TextShowMnemonic;
    painter->drawText(QStyle::visualRect(option->direction, contents, labelRect), textFlags, label);
    if (!shortcut.isEmpty())
        painter->drawText(QStyle::visualRect(option->direction, contents, shortcutRect), textFlags, shortcut);
}

} // namespace mstyle_impl
