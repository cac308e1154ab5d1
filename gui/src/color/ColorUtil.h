#pragma once

#include <QColor>
#include <QImage>
#include <QList>

// Colour arithmetic shared by the palette, the icon renderer and the style: compositing,
// means, inversion, disabled looks and a tone rotation. Pure functions.
class ColorUtil
{
public:
    ColorUtil() = delete;

    // The top colour composited over the bottom one (non-premultiplied source-over).
    static QColor combineColors(const QColor &bottom, const QColor &top);
    // The colours composited in order; an invalid colour for none.
    static QColor combineColors(const QColor *colors, qint64 count);
    static QColor combineColors(const QList<QColor> &colors);
    // Opaque mean of red, green and blue; an invalid colour for an empty list.
    static QColor arithmeticMean(const QList<QColor> &colors);
    static QColor inverted(const QColor &color);
    static bool isBright(const QColor &color);
    static QColor disabledColor(const QColor &color, bool darkTheme);
    static QImage disabledImage(const QImage &image, bool darkTheme);
    // The colour's RGB direction turned toward the tone's by the fraction (0..1) of the
    // angle between them.
    static QColor rotateRgbColorInToneDirection(const QColor &color, const QColor &tone, double fraction);
};
