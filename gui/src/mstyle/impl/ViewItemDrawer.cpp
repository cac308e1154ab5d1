/*
 * Paints two parts of item views: the check mark, and the background panel of a row. The mark is
 * rendered as an image, tinted and drawn under a temporary clip. The panel is painted here just
 * for enabled list widget rows that are selected or hovered; other panels go to the base style.
 */
#include "mstyle/impl/ViewItemDrawer.h"

#include "dpi/DpiInfo.h"
#include "mstyle/impl/Resources.h"
#include "palette/MPalette.h"

#include <QListWidget>
#include <QPainter>
#include <QStyleOption>

#include <cmath>

namespace mstyle_impl {

ViewItemDrawer::ViewItemDrawer(QStyle *baseStyle)
    : StyleDrawer(baseStyle)
{
    setCanDrawPrimitive(QStyle::PE_IndicatorItemViewItemCheck);
    setCanDrawPrimitive(QStyle::PE_PanelItemViewItem);
}

void ViewItemDrawer::drawPrimitive(QStyle::PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                   const QWidget *widget) const
{
    if (element == QStyle::PE_IndicatorItemViewItemCheck) {
        // Unchecked and partly checked items show no mark and no empty box.
        if (!(option->state & QStyle::State_On))
            return;
        const DpiInfo dpiInfo(painter->device());
        const QRect &r = option->rect;
        const int s = r.height();
        if (s <= 0)
            return;
        // The mark is rendered in device pixels to stay sharp: a height of 16 at a ratio of 1.5
        // gives 24. With the ratio set on the image, painting in it again uses 16 logical units.
        const int pixels = static_cast<int>(std::round(s * dpiInfo.m_devicePixelRatio));
        QImage image = Resources::global().checkMark.toImage(QSize(pixels, pixels), Qt::IgnoreAspectRatio);
        image.setDevicePixelRatio(dpiInfo.m_devicePixelRatio);
        const QColor color = option->palette.color(
            (option->state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text);
        {
            // SourceIn keeps the mark's transparency and replaces its colour. The block ends this
            // painter before the image is drawn.
            QPainter imagePainter(&image);
            imagePainter.setCompositionMode(QPainter::CompositionMode_SourceIn);
            imagePainter.setPen(Qt::NoPen);
            imagePainter.setBrush(color);
            imagePainter.drawRect(QRectF(0, 0, s, s));
        }
        const QRegion clip = painter->clipRegion();
        const bool hadClip = painter->hasClipping();
        painter->setClipRect(r, Qt::ReplaceClip);
        painter->drawImage(QRect(r.left(), r.top(), r.width(), r.height()), image);
        // Setting a region switches clipping on, so the former on or off state has to be restored
        // after it.
        painter->setClipRegion(clip);
        painter->setClipping(hadClip);
        return;
    }

    if (element == QStyle::PE_PanelItemViewItem) {
        const QStyle::State state = option->state;
        const bool selected = state & QStyle::State_Selected;
        // The cast gives null for other views and for no widget, so those rows take the base
        // style's path.
        if (qobject_cast<const QListWidget *>(widget) && (state & QStyle::State_Enabled)
            && (selected || (state & QStyle::State_MouseOver))) {
            const MPalette *palette = MPalette::instance(widget);
            QColor fill;
            if (selected) {
                fill = palette->accent();
                // The light scheme lets about 60 percent of the accent through (152 of 255); the
                // dark one keeps it opaque.
                if (!palette->isDark())
                    fill.setAlpha(152);
            } else {
                fill = palette->selection();
            }
            painter->fillRect(option->rect, fill);
            return;
        }
        baseStyle()->drawPrimitive(element, option, painter, widget);
    }
}

} // namespace mstyle_impl
