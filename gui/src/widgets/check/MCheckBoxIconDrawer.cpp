/*
 * Paints the five figures as vector shapes into a fresh transparent image. The caller fills in the
 * public fields first and then calls one draw method, which reads them and changes nothing, so one
 * drawer can produce several images. Shapes are given in small design units and scaled to the
 * requested size. Colours come from the palette or fixed greys and pass through adjusted, which
 * alters them for a disabled control.
 */
#include "widgets/check/MCheckBoxIconDrawer.h"

#include "color/ColorUtil.h"
#include "color/HslFilter.h"
#include "palette/MPalette.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

QColor grey(int level)
{
    return QColor(level, level, level);
}

QPen pen(const QColor &color, double width, Qt::PenCapStyle cap, Qt::PenJoinStyle join)
{
    return QPen(QBrush(color), width, Qt::SolidLine, cap, join);
}

// A painter on the image scaled so that the design grid of w x h units fills it.
void beginGrid(QPainter *painter, const QImage &image, double w, double h)
{
    // The image carries its device pixel ratio, so the painter already works in logical units and
    // the ratio is divided out here. An image of 40 pixels at ratio 2 is 20 logical units wide; on
    // a grid of 16 the scale is 1.25.
    painter->setRenderHint(QPainter::Antialiasing);
    const double ratio = image.devicePixelRatio();
    painter->scale(image.width() / ratio / w, image.height() / ratio / h);
}

} // namespace

MCheckBoxIconDrawer::MCheckBoxIconDrawer()
    : palette(MPalette::global())
{
}

QImage MCheckBoxIconDrawer::newImage() const
{
    // The field size is logical and the image size is in device pixels: 16 at ratio 1.25 gives 20
    // pixels, while 17 gives 21.25, rounded to 21.
    QImage image(static_cast<int>(std::round(size.width() * devicePixelRatio)),
                 static_cast<int>(std::round(size.height() * devicePixelRatio)), QImage::Format_ARGB32_Premultiplied);
    // A new QImage has uninitialised pixels, so without this fill the area around the shape would
    // show garbage.
    image.fill(Qt::transparent);
    image.setDevicePixelRatio(devicePixelRatio);
    return image;
}

// Changes the colour in place, and only for a disabled figure. The filter arguments depend on the
// theme: -20 and 50 on a light palette, -50 and -50 on a dark one.
void MCheckBoxIconDrawer::adjustColor(QColor *color) const
{
    if (enabled)
        return;
    const bool dark = palette->isDark();
    HslFilter(0, dark ? -50 : -20, dark ? -50 : 50, QColor()).apply(color);
}

// Mixes each channel linearly, alpha included. Progress should lie in 0 to 1, where the ends give
// exactly from and to. The step is cut towards zero: from 128 to 255 at 0.5 it is 63.5, cut to 63,
// giving 191.
QColor MCheckBoxIconDrawer::colorForTransition(const QColor &from, const QColor &to, double progress)
{
    auto mix = [progress](int a, int b) { return a + static_cast<int>((b - a) * progress); };
    return QColor(mix(from.red(), to.red()), mix(from.green(), to.green()), mix(from.blue(), to.blue()),
                  mix(from.alpha(), to.alpha()));
}

QImage MCheckBoxIconDrawer::drawCheckBox() const
{
    QImage image = newImage();
    QPainter p(&image);
    beginGrid(&p, image, 16, 16);
    const bool dark = palette->isDark();
    QColor fill;
    QColor border;
    // The accent marks a box that is both enabled and checked. A disabled box gets a neutral fill
    // even when checked, and its tick then takes the border colour.
    if (enabled && checked) {
        fill = border = palette->accent();
    } else {
        fill = enabled ? (dark ? QColor(Qt::black) : QColor(Qt::white))
                       : ColorUtil::arithmeticMean({palette->neutral4(), palette->neutral5()});
        border = dark ? grey(180) : grey(117);
    }
    // The fill is left out here because its disabled variant was already chosen above.
    border = adjusted(border);
    p.setPen(pen(border, 1, Qt::SquareCap, Qt::RoundJoin));
    p.setBrush(fill);
    // The half-unit inset keeps the border inside the image: a pen of width 1 centred on 0.5 and
    // 15.5 covers exactly 0 to 16.
    p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 2, 2);
    if (checked) {
        p.setPen(pen(enabled ? QColor(Qt::white) : border, 2, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        const QPointF tick[] = {{13, 5}, {6.5, 11.5}, {3.5, 8.5}};
        p.drawPolyline(tick, 3);
    }
    return image;
}

QImage MCheckBoxIconDrawer::drawRadioButton() const
{
    QImage image = newImage();
    QPainter p(&image);
    beginGrid(&p, image, 16, 16);
    const bool dark = palette->isDark();
    const QColor fill = adjusted(checked ? palette->accent() : (dark ? QColor(Qt::black) : QColor(Qt::white)));
    const QColor border = adjusted(checked ? palette->accent() : grey(128));
    p.setPen(pen(border, 1, Qt::SquareCap, Qt::BevelJoin));
    p.setBrush(fill);
    p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    if (checked) {
        p.setPen(Qt::NoPen);
        // The dot is adjusted like the ring, so it changes along with the rest when disabled.
        p.setBrush(adjusted(Qt::white));
        p.drawEllipse(QRectF(4, 4, 8, 8));
    }
    return image;
}

QImage MCheckBoxIconDrawer::drawRotarySwitch() const
{
    QImage image = newImage();
    QPainter p(&image);
    beginGrid(&p, image, 16, 16);
    const bool dark = palette->isDark();
    const QColor fill = adjusted(checked ? palette->accent() : (dark ? QColor(Qt::black) : QColor(Qt::white)));
    const QColor border = adjusted(checked ? palette->accent() : grey(128));
    p.setPen(pen(border, 1, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(fill);
    // Checked is a triangle with its right angle at the lower right; unchecked is one pointing
    // right, with its tip at (11, 8).
    if (checked) {
        const QPointF points[] = {{4, 12}, {12, 4}, {12, 12}};
        p.drawPolygon(points, 3);
    } else {
        const QPointF points[] = {{5, 14}, {5, 2}, {11, 8}};
        p.drawPolygon(points, 3);
    }
    return image;
}

QImage MCheckBoxIconDrawer::drawUpDownSwitch() const
{
    QImage image = newImage();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = size.width();
    const double h = size.height();
    // This figure keeps its proportions instead of filling the image. For 16 x 16 the scale is
    // min(0.89, 1.6) = 0.89, so the 18 x 10 design takes the full width and is centred vertically,
    // about 3.6 units from the top.
    const double scale = std::min(w / 18.0, h / 10.0);
    p.translate((w - 18 * scale) / 2, (h - 10 * scale) / 2);
    p.scale(scale, scale);
    p.setPen(pen(adjusted(palette->isDark() ? QColor(Qt::white) : QColor(Qt::black)), 1, Qt::SquareCap,
                 Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    if (checked) {
        const QPointF points[] = {{4, 2}, {9, 8}, {14, 2}};
        p.drawPolyline(points, 3);
    } else {
        const QPointF points[] = {{4, 8}, {9, 2}, {14, 8}};
        p.drawPolyline(points, 3);
    }
    return image;
}

// Position and track colour follow progress and not the checked flag, which lets an animation show
// states in between. The design is 32 x 16, so a size that is not twice as wide as high distorts
// it.
QImage MCheckBoxIconDrawer::drawToggleSwitch() const
{
    QImage image = newImage();
    QPainter p(&image);
    beginGrid(&p, image, 32, 16);
    const QColor track = adjusted(colorForTransition(grey(128), palette->accent(), progress));
    p.setPen(pen(track, 1, Qt::SquareCap, Qt::BevelJoin));
    p.setBrush(track);
    p.drawRoundedRect(QRectF(0.5, 2.5, 31, 11), 5.5, 5.5);
    p.setBrush(adjusted(palette->isDark() ? QColor(Qt::black) : QColor(Qt::white)));
    // The knob travels 16 units: its left edge is at 0.5 for progress 0, 8.5 for 0.5 and 16.5 for
    // 1, where its right edge meets the track's end at 31.5. The track's pen is still set and
    // outlines it.
    p.drawEllipse(QRectF(16 * progress + 0.5, 0.5, 15, 15));
    return image;
}
