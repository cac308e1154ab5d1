/*
 * Paints a menu bar from two elements, the empty stretch and the single titles, which share the
 * same base fill and bottom hairline so that the bar looks continuous. Colours come from the
 * MPalette of the widget, and the mnemonic setting is asked from the proxy style. Anything else
 * goes to the base style.
 */
#include "mstyle/impl/MenuBarDrawer.h"

#include "image/PainterUtil.h"
#include "palette/MPalette.h"

#include <QPainter>
#include <QStyleOption>

namespace mstyle_impl {

MenuBarDrawer::MenuBarDrawer(QStyle *baseStyle)
    : StyleDrawer(baseStyle)
{
    setCanDrawControl(QStyle::CE_MenuBarEmptyArea);
    setCanDrawControl(QStyle::CE_MenuBarItem);
}

void MenuBarDrawer::drawControl(QStyle::ControlElement element, const QStyleOption *option, QPainter *painter,
                                const QWidget *widget) const
{
    const MPalette *palette = MPalette::instance(widget);
    const QPalette &qpalette = palette->qpalette();
    switch (element) {
    case QStyle::CE_MenuBarEmptyArea:
        painter->fillRect(option->rect, qpalette.color(QPalette::Base));
        PainterUtil::drawOnePhysicalPixelEdges(palette->separator(), Qt::BottomEdge, painter);
        return;
    case QStyle::CE_MenuBarItem: {
        const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
        if (!item)
            return;
        const bool enabled = item->state & QStyle::State_Enabled;
        // A disabled title is never active, even under the pointer, so it keeps the base
        // background and the muted text colour.
        const bool active = enabled && (item->state & (QStyle::State_Selected | QStyle::State_MouseOver));
        QColor background = qpalette.color(active ? QPalette::Highlight : QPalette::Base);
        QColor text = !enabled ? palette->text(3) : active ? qpalette.color(QPalette::HighlightedText) : palette->text(0);
        // Replaces any clip already set rather than intersecting with it. The hairline call gets
        // no rectangle of its own, so this clip is what keeps it within the item.
        painter->setClipRect(item->rect, Qt::ReplaceClip);
        painter->fillRect(item->rect, background);
        // Comes after the fill, which would otherwise cover the line; on an active title it
        // therefore crosses the highlight too.
        PainterUtil::drawOnePhysicalPixelEdges(palette->separator(), Qt::BottomEdge, painter);
        painter->setPen(text);
        // Menu bar titles carry mnemonics ("&File"): the ampersand is never drawn.
        const int mnemonic = proxyStyle()->styleHint(QStyle::SH_UnderlineShortcut, item, widget)
            ? Qt::TextShowMnemonic
            : Qt::TextHideMnemonic;
        painter->drawText(item->rect, Qt::AlignCenter | mnemonic, item->text);
        return;
    }
    default: baseStyle()->drawControl(element, option, painter, widget);
    }
}

} // namespace mstyle_impl
