/*
 * Gives MScrollBar widgets a slim rounded slider and leaves other scroll bars to the base style.
 * drawComplexControl finds the slider's rectangle and sends it through the proxy style as a
 * separate control element, so that drawControl receives an option already narrowed to that part.
 * Both entry points use the same check on widget and option to choose between own and base
 * drawing.
 */
#include "mstyle/impl/ScrollBarDrawer.h"

#include "dpi/DpiInfo.h"
#include "widgets/common/MScrollBar.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOption>

#include <algorithm>

namespace mstyle_impl {

namespace {

// Yields null for a null widget, for another widget class and for an option that is no slider
// option; callers take null as the sign to use the base style.
const QStyleOptionSlider *mscrollBarOption(const QStyleOption *option, const QWidget *widget)
{
    if (!dynamic_cast<const MScrollBar *>(widget))
        return nullptr;
    return qstyleoption_cast<const QStyleOptionSlider *>(option);
}

} // namespace

ScrollBarDrawer::ScrollBarDrawer(QStyle *baseStyle)
    : StyleDrawer(baseStyle)
{
    setCanDrawComplexControl(QStyle::CC_ScrollBar);
    setCanDrawControl(QStyle::CE_ScrollBarAddLine);
    setCanDrawControl(QStyle::CE_ScrollBarSubLine);
    setCanDrawControl(QStyle::CE_ScrollBarSlider);
}

void ScrollBarDrawer::drawComplexControl(QStyle::ComplexControl control, const QStyleOptionComplex *option,
                                         QPainter *painter, const QWidget *widget) const
{
    const QStyleOptionSlider *slider = mscrollBarOption(option, widget);
    if (!slider) {
        baseStyle()->drawComplexControl(control, option, painter, widget);
        return;
    }
    // Only the slider is painted for the complex control, neither groove nor arrows, so a request
    // without it has nothing to do.
    if (!(slider->subControls & QStyle::SC_ScrollBarSlider))
        return;
    QStyleOptionSlider copy(*slider);
    // The copy must still hold the whole bar's rectangle during this call, since the slider's
    // position is computed from it; only the result replaces it.
    copy.rect = proxyStyle()->subControlRect(QStyle::CC_ScrollBar, &copy, QStyle::SC_ScrollBarSlider, widget);
    if (!copy.rect.isValid())
        return;
    // The pressed state describes the whole bar. It is dropped unless the slider is the active
    // part, so pressing elsewhere does not show the slider as pressed. The hover state is kept as
    // it came.
    if (!(slider->activeSubControls & QStyle::SC_ScrollBarSlider))
        copy.state &= ~QStyle::State_Sunken;
    proxyStyle()->drawControl(QStyle::CE_ScrollBarSlider, &copy, painter, widget);
}

void ScrollBarDrawer::drawControl(QStyle::ControlElement element, const QStyleOption *option, QPainter *painter,
                                  const QWidget *widget) const
{
    const QStyleOptionSlider *slider = mscrollBarOption(option, widget);
    if (!slider) {
        baseStyle()->drawControl(element, option, painter, widget);
        return;
    }
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(Qt::NoPen);
    painter->setBrush(slider->palette.color(QPalette::Button));
    const QRect &r = slider->rect;
    const bool hovered = slider->state & QStyle::State_MouseOver;
    const bool vertical = slider->orientation == Qt::Vertical;

    switch (element) {
    case QStyle::CE_ScrollBarSlider: {
        // The slider thickens under the pointer, but never beyond the room it has. At one unit per
        // dip, a vertical rectangle 12 wide gets a hovered bar 8 wide, with 2 free on each side
        // and end radius 4. Its length stays that of the rectangle, so hovering changes only the
        // thickness.
        const int t = dpiInfoOf(widget).dipToLogicalX(hovered ? 8 : 5);
        const QSize size = vertical ? QSize(std::min(t, r.width()), r.height()) : QSize(r.width(), std::min(t, r.height()));
        const QRect bar = QStyle::alignedRect(slider->direction, Qt::AlignCenter, size, r);
        const double radius = std::abs(vertical ? bar.width() : bar.height()) / 2.0;
        painter->drawRoundedRect(bar, radius, radius, Qt::AbsoluteSize);
        return;
    }
    case QStyle::CE_ScrollBarAddLine:
    case QStyle::CE_ScrollBarSubLine: {
        // Arrows appear only while hovered, and an empty rectangle would give a degenerate
        // triangle.
        if (!hovered || r.width() < 1 || r.height() < 1)
            return;
        const double x = r.x();
        const double y = r.y();
        const double w = r.width();
        const double h = r.height();
        QPolygonF triangle;
        // The tip points towards the start of the range, up or left; the add-line branch points
        // down or right. Each triangle fills its rectangle from edge to edge.
        if (element == QStyle::CE_ScrollBarSubLine) {
            triangle = vertical ? QPolygonF({{x, y + h}, {x + w * 0.5, y}, {x + w, y + h}})
                                : QPolygonF({{x, y + h * 0.5}, {x + w, y}, {x + w, y + h}});
        } else {
            triangle = vertical ? QPolygonF({{x, y}, {x + w, y}, {x + w * 0.5, y + h}})
                                : QPolygonF({{x, y}, {x + w, y + h * 0.5}, {x, y + h}});
        }
        painter->drawPolygon(triangle, Qt::OddEvenFill);
        return;
    }
    default: return;
    }
}

} // namespace mstyle_impl
