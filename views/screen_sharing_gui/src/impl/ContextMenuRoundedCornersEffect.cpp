/*
 * Paints the menu's background and box, then lays the hairlines over them. The line positions are
 * worked out from the item tops and the scroll offset on each paint, so they follow scrolling
 * without stored state.
 */
#include "impl/ContextMenuRoundedCornersEffect.h"

#include "impl/ContextMenuBase.h"

#include "dpi/DpiInfo.h"
#include "palette/MPalette.h"
#include "widgets/pile/PileWidgetItem.h"

#include <QPainter>

namespace screen_sharing_gui_impl {

ContextMenuRoundedCornersEffect::ContextMenuRoundedCornersEffect(ContextMenuBase *menu)
    : RoundedBoxGraphicsEffect(menu)
{
}

ContextMenuBase *ContextMenuRoundedCornersEffect::menu() const
{
    // The cast relies on the constructor accepting nothing but a ContextMenuBase as target.
    return static_cast<ContextMenuBase *>(target());
}

QColor ContextMenuRoundedCornersEffect::borderColor() const
{
    return MPalette::instance(target())->frame();
}

double ContextMenuRoundedCornersEffect::borderWidth() const
{
    return 1;
}

QColor ContextMenuRoundedCornersEffect::backgroundColor() const
{
    return MPalette::instance(target())->bg(0);
}

QList<double> ContextMenuRoundedCornersEffect::separatorPositions() const
{
    QList<double> positions;
    const ContextMenuBase *pile = menu();
    // One device pixel in logical units: 0.5 at a ratio of 2. Adding half of it puts a line's
    // centre in the middle of a pixel row, which keeps it sharp.
    const double p = 1.0 / DpiInfo(pile).m_devicePixelRatio;
    const QMargins margins = pile->viewportMargins();
    const double y0 = margins.top() + p / 2;
    if (margins.top() > 0)
        positions.append(y0);
    bool first = true;
    for (const PileWidgetItem *item : pile->items()) {
        // Items without a widget get no line and do not count as the first one.
        if (!item->widget())
            continue;
        if (first) {
            first = false;
            continue;
        }
        // With ratio 1, a top margin of 10 and a scroll offset of 12, an item at 30 gets its line
        // at 28.5. The strict bounds below drop items scrolled out of view and avoid a second line
        // at y0.
        const double y = item->top() - pile->verticalOffset() + y0;
        if (y > y0 && y < y0 + (pile->height() - p - margins.top() - margins.bottom()))
            positions.append(y);
    }
    return positions;
}

void ContextMenuRoundedCornersEffect::renderTarget(QPainter *painter, const QRegion &region) const
{
    painter->save();
    painter->fillRect(target()->rect(), backgroundColor());
    RoundedBoxGraphicsEffect::renderTarget(painter, region);
    const MPalette *palette = MPalette::instance(target());
    const double p = 1.0 / DpiInfo(target()).m_devicePixelRatio;
    const QColor divider = palette->isDark() ? QColor(255, 255, 255, 32) : QColor(0, 0, 0, 32);
    // The divider colour is mostly transparent and has to blend with what is already painted.
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter->setPen(QPen(divider, p, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    // The square cap adds half a pen width at each end, so the 1.5 pixel inset leaves exactly one
    // device pixel free on both sides.
    const double right = target()->width() - 1.5 * p;
    for (double y : separatorPositions())
        painter->drawLine(QPointF(1.5 * p, y), QPointF(right, y));
    painter->restore();
}

} // namespace screen_sharing_gui_impl
