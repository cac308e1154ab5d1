#include "color/BlurFilter.h"

namespace {

int strengthOf(int radius)
{
    static const int table[17] = {14, 10, 8, 6, 5, 5, 4, 3, 3, 3, 3, 2, 2, 2, 2, 2, 2};
    if (radius < 1)
        return 16;
    if (radius > 17)
        return 1;
    return table[radius - 1];
}

// One pass along a line of pixels: `first` is the address of the first pixel's bytes,
// `step` the distance in bytes to the next pixel of the line.
void blurLine(uchar *first, qsizetype step, int count, int strength, int byteFrom, int byteTo)
{
    for (int byte = byteFrom; byte < byteTo; ++byte) {
        uchar *p = first + byte;
        int accumulator = *p << 4;
        for (int i = 1; i < count; ++i) {
            p += step;
            accumulator += ((*p << 4) - accumulator) * strength / 16;
            *p = static_cast<uchar>(accumulator >> 4);
        }
    }
}

} // namespace

QImage BlurFilter::apply(const QImage &image, const QRect &rect, int radius, bool alphaOnly)
{
    QImage result = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QRect area = rect.intersected(result.rect());
    if (area.isEmpty())
        return result;
    const int strength = strengthOf(radius);
    const int byteFrom = alphaOnly ? 3 : 0;
    const int byteTo = 4;
    const qsizetype lineBytes = result.bytesPerLine();
    uchar *bits = result.bits();
    auto at = [&](int x, int y) { return bits + y * lineBytes + x * 4; };
    const int width = area.width();
    const int height = area.height();

    for (int x = area.left(); x <= area.right(); ++x)
        blurLine(at(x, area.top()), lineBytes, height, strength, byteFrom, byteTo);
    for (int y = area.top(); y <= area.bottom(); ++y)
        blurLine(at(area.left(), y), 4, width, strength, byteFrom, byteTo);
    for (int x = area.left(); x <= area.right(); ++x)
        blurLine(at(x, area.bottom()), -lineBytes, height, strength, byteFrom, byteTo);
    for (int y = area.top(); y <= area.bottom(); ++y)
        blurLine(at(area.right(), y), -4, width, strength, byteFrom, byteTo);
    return result;
}
