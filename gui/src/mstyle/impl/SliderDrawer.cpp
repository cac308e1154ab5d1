/*
 * Paints a slider in one pass: groove, then tick marks, then handle, so that the handle lies over
 * the joint between the filled and the empty part. The public override forwards to
 * drawComplexControlMacOS(), which reads state and orientation from the slider option and asks the
 * proxy style for the two rectangles. Horizontal and vertical sliders share the same steps with
 * the axes swapped. Nothing is kept between calls, and the painter state is saved after the option
 * check and restored at the end.
 */
#include "mstyle/impl/SliderDrawer.h"

#include "color/ColorUtil.h"
#include "dpi/DpiInfo.h"
#include "palette/MPalette.h"

#include <QLinearGradient>
#include <QPainter>
#include <QSlider>
#include <QStyleOption>
#include <QWidget>

namespace mstyle_impl {

SliderDrawer::SliderDrawer(QStyle *baseStyle)
    : StyleDrawer(baseStyle)
{
    setCanDrawComplexControl(QStyle::CC_Slider);
}

void SliderDrawer::drawComplexControl(QStyle::ComplexControl control, const QStyleOptionComplex *option,
                                      QPainter *painter, const QWidget *widget) const
{
    drawComplexControlMacOS(control, option, painter, widget);
}

void SliderDrawer::drawComplexControlMacOS(QStyle::ComplexControl, const QStyleOptionComplex *option,
                                           QPainter *painter, const QWidget *widget) const
{
    // An option of another type gives null here, and nothing is painted; there is no fallback to
    // the base style.
    const auto *slider = qstyleoption_cast<const QStyleOptionSlider *>(option);
    if (!slider)
        return;
    const bool enabled = slider->state & QStyle::State_Enabled;
    const bool horizontal = slider->orientation == Qt::Horizontal;
    QRect groove = proxyStyle()->subControlRect(QStyle::CC_Slider, slider, QStyle::SC_SliderGroove, widget);
    const QRect handle = proxyStyle()->subControlRect(QStyle::CC_Slider, slider, QStyle::SC_SliderHandle, widget);
    // The distance the handle can travel. QRect::right() is left + width - 1, but the two ones
    // cancel out: a groove 200 wide and a handle 20 wide give 199 - 19 = 180. It has to be taken
    // before the groove is shortened below.
    const int span = horizontal ? (groove.right() - groove.left()) - (handle.right() - handle.left())
                                : (groove.bottom() - groove.top()) - (handle.bottom() - handle.top());

    const bool dark = MPalette::instance(widget)->isDark();
    // The empty groove is translucent white or black, so the background shows through it in both
    // schemes; the filled part is a fixed blue that does not follow the palette.
    const QColor base = dark ? QColor(255, 255, 255) : QColor(0, 0, 0);
    QColor filledEdge(25, 127, 241);
    QColor filledCentre(27, 133, 251);
    QColor emptyEdge = base;
    emptyEdge.setAlpha(45);
    QColor emptyCentre = base;
    emptyCentre.setAlpha(30);
    if (!enabled) {
        filledEdge = ColorUtil::disabledColor(filledEdge, false);
        filledCentre = ColorUtil::disabledColor(filledCentre, false);
        emptyEdge = ColorUtil::disabledColor(emptyEdge, dark);
        emptyCentre = ColorUtil::disabledColor(emptyCentre, dark);
    }

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    if (horizontal)
        groove.adjust(2, 0, -2, 0);
    else
        groove.adjust(0, 2, 0, -2);

    auto gradient = [horizontal](const QColor &edge, const QColor &centre) {
        // The gradient runs across the groove, not along it. ObjectMode makes the coordinates
        // fractions of the shape being filled, so the same brush fits the whole groove and either
        // part of it.
        QLinearGradient g = horizontal ? QLinearGradient(0.5, 0, 0.5, 1) : QLinearGradient(0, 0.5, 1, 0.5);
        g.setCoordinateMode(QGradient::ObjectMode);
        g.setColorAt(0, edge);
        g.setColorAt(0.5, centre);
        g.setColorAt(1, edge);
        return g;
    };
    const QLinearGradient filled = gradient(filledEdge, filledCentre);
    const QLinearGradient empty = gradient(emptyEdge, emptyCentre);
    // Half the thickness as the corner radius turns the groove's ends into half circles.
    const double r = (horizontal ? groove.height() : groove.width()) / 2.0;
    const bool ticks = slider->tickPosition != QSlider::NoTicks;

    painter->setPen(Qt::NoPen);
    // With tick marks the groove stays empty at each position, and at the minimum there is no
    // filled part to show.
    if (ticks || slider->minimum == slider->sliderPosition) {
        painter->setBrush(empty);
        painter->drawRoundedRect(groove, r, r);
    } else {
        // The groove is split at the middle of the handle. Both parts include the coordinate m, so
        // no gap opens between them.
        const int m = horizontal ? handle.left() + handle.width() / 2 : handle.top() + handle.height() / 2;
        QRect before = groove;
        QRect after = groove;
        if (horizontal) {
            before.setRight(m);
            after.setLeft(m);
        } else {
            before.setBottom(m);
            after.setTop(m);
        }
        // upsideDown puts the minimum at the right or bottom end, so the filled part is then the
        // one after the handle. Qt sets it for an ordinary vertical slider, which therefore fills
        // from the bottom up.
        const QRect &emptyPart = slider->upsideDown ? before : after;
        const QRect &filledPart = slider->upsideDown ? after : before;
        painter->setBrush(empty);
        painter->drawRoundedRect(emptyPart, r, r);
        painter->setBrush(filled);
        painter->drawRoundedRect(filledPart, r, r);
    }

    if (ticks) {
        const DpiInfo dpiInfo = dpiInfoOf(widget);
        const bool mini = widget && widget->testAttribute(Qt::WA_MacMiniSize);
        const double p = dpiInfo.dipToLogicalX(mini ? 1.0 : 2.0);
        const double length = dpiInfo.dipToLogicalX(mini ? 7.0 : 8.0);
        painter->setPen(QPen(emptyEdge, p, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin));
        const int range = slider->maximum - slider->minimum;
        const int interval = slider->tickInterval;
        int count = 1;
        double spacing = span;
        double offset = 0;
        // A range of 10 with interval 2 over a span of 180 gives count 5 and spacing 36. With
        // interval 3 the count is 3, the spacing 54 and the offset 1 * 18 * 0.5 = 9, which centres
        // the inner marks at 63 and 117. An interval of 0 must not reach the divisions; it leaves
        // the two end marks alone.
        if (range > 1 && interval != 0) {
            count = std::max(range / interval, 1);
            spacing = double(interval) * span / range;
            offset = (range % interval) * (double(span) / range) * 0.5;
        }
        const int thickness = horizontal ? groove.height() : groove.width();
        // Negative when the marks are longer than the groove is thick: 4 against 8 gives -2, so a
        // mark sticks out by 2 on both sides.
        const int across = static_cast<int>((thickness - length) * 0.5);
        const int start = horizontal ? groove.left() : groove.top();
        const int end = horizontal ? groove.right() : groove.bottom();
        auto tick = [&](double along) {
            if (horizontal) {
                const double y = groove.top() + across;
                painter->drawLine(QPointF(along, y), QPointF(along, y + length));
            } else {
                const double x = groove.left() + across;
                painter->drawLine(QPointF(x, along), QPointF(x + length, along));
            }
        };
        const int handleLength = horizontal ? handle.width() : handle.height();
        const double s = start + handleLength * 0.5 + spacing + offset;
        // Draws count - 1 inner marks, since count is the number of gaps; the two end marks follow
        // separately.
        for (int i = 0; i < count - 1; ++i)
            tick(static_cast<int>(s + i * spacing));
        // The end marks move inwards by half the pen width, so that the stroke does not reach past
        // the groove's ends.
        tick(start + p / 2);
        tick(end - p / 2);
    }

    QColor fill(255, 255, 255);
    if (!enabled)
        fill = ColorUtil::disabledColor(fill, false);
    else if ((slider->activeSubControls & QStyle::SC_SliderHandle) && (slider->state & QStyle::State_Sunken))
        fill = QColor(0xF0F0F0);
    const double radius = (horizontal ? handle.width() : handle.height()) / 2.0;
    // One device pixel in logical units, 0.5 at a ratio of 2. The handle is filled twice, first in
    // faint black and then inset by this amount, which leaves a ring one pixel wide as its
    // outline.
    const double px = 1.0 / painter->device()->devicePixelRatio();
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor::fromRgba64(0, 0, 0, 0x2020));
    painter->drawRoundedRect(QRectF(handle), radius, radius);
    painter->setBrush(fill);
    painter->drawRoundedRect(QRectF(handle).adjusted(px, px, -px, -px), radius, radius);
    painter->restore();
}

} // namespace mstyle_impl
