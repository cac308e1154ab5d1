#pragma once

#include <QColor>
#include <QRect>
#include <QString>

class QImage;
class QPaintDevice;
class QPainter;

// Painting helpers: hairlines one physical pixel wide, a centred image and a text sized to
// fill a rectangle.
class PainterUtil
{
public:
    PainterUtil() = delete;

    // Lines one physical pixel wide along the chosen edges of the painter's viewport.
    static void drawOnePhysicalPixelEdges(const QColor &color, Qt::Edges edges, QPainter *painter);
    static void drawOnePhysicalPixelEdges(const QColor &color, QPainter *painter);
    static void drawImageInCenter(const QImage &image, QPainter *painter);
    static void drawImageInCenter(const QImage &image, QPaintDevice *device);
    // The text in the painter's font family, as large as fits the rectangle (nothing for
    // rectangles narrower or lower than 10 pixels).
    static void drawResponsiveText(const QRect &rect, int flags, const QString &text, QPainter *painter);
};
