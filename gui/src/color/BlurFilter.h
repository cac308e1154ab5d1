#pragma once

#include <QImage>
#include <QRect>

// An exponential blur of a rectangle of an image. The rectangle is clipped to the image;
// pixels outside it are copied unchanged.
class BlurFilter
{
public:
    BlurFilter() = delete;

    // A premultiplied ARGB32 copy with the rectangle blurred (radius 1..17; below 1 leaves
    // the pixels unchanged). With alphaOnly only the alpha channel is blurred.
    static QImage apply(const QImage &image, const QRect &rect, int radius, bool alphaOnly);
};
