#include "color/BlurFilter.h"

#include <QVarLengthArray>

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

// One step of a line's running accumulator (in units of 1/16) over the next byte, which
// takes the new value.
inline void blurStep(int &accumulator, uchar &byte, int strength)
{
    accumulator += ((byte << 4) - accumulator) * strength / 16;
    byte = static_cast<uchar>(accumulator >> 4);
}

// The column passes, from `firstRow` on by `rowStep` bytes (negative: upwards), all
// columns of the area at once row by row: each column keeps its own accumulators, so the
// order across columns does not matter, and a row is read in one go.
void blurColumns(uchar *firstRow, qsizetype rowStep, int width, int height, int strength, int byteFrom, int byteTo)
{
    QVarLengthArray<int, 4096> accumulators(qsizetype(width) * 4);
    for (int i = 0; i < width * 4; ++i)
        accumulators[i] = firstRow[i] << 4;
    uchar *row = firstRow;
    for (int n = 1; n < height; ++n) {
        row += rowStep;
        for (int x = 0; x < width; ++x) {
            for (int byte = byteFrom; byte < byteTo; ++byte)
                blurStep(accumulators[x * 4 + byte], row[x * 4 + byte], strength);
        }
    }
}

// A row pass, the four bytes of a pixel together: `pixelStep` is 1 (rightwards) or -1.
void blurRow(uchar *first, int pixelStep, int count, int strength, int byteFrom, int byteTo)
{
    int accumulators[4];
    for (int byte = 0; byte < 4; ++byte)
        accumulators[byte] = first[byte] << 4;
    uchar *p = first;
    for (int i = 1; i < count; ++i) {
        p += pixelStep * 4;
        for (int byte = byteFrom; byte < byteTo; ++byte)
            blurStep(accumulators[byte], p[byte], strength);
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

    blurColumns(at(area.left(), area.top()), lineBytes, width, height, strength, byteFrom, byteTo);
    for (int y = area.top(); y <= area.bottom(); ++y)
        blurRow(at(area.left(), y), 1, width, strength, byteFrom, byteTo);
    blurColumns(at(area.left(), area.bottom()), -lineBytes, width, height, strength, byteFrom, byteTo);
    for (int y = area.top(); y <= area.bottom(); ++y)
        blurRow(at(area.right(), y), -1, width, strength, byteFrom, byteTo);
    return result;
}
