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

// One step of a running accumulator (in units of 1/16) over the next byte, which takes the
// new value.
inline void blurStep(int &accumulator, uchar &byte, int strength)
{
    accumulator += ((byte << 4) - accumulator) * strength / 16;
    byte = static_cast<uchar>(accumulator >> 4);
}

// The column passes, from `firstRow` on by `rowStep` bytes (negative: upwards), all
// columns of the area at once row by row: each column keeps its own accumulators, so the
// order across columns does not matter, and a row is read in one go. Every byte of a row,
// or only its alpha bytes (from 3 on in steps of 4).
void blurColumns(uchar *firstRow, qsizetype rowStep, int width, int height, int strength, bool alphaOnly)
{
    const int count = width * 4;
    QVarLengthArray<int, 4096> accumulators(count);
    int *acc = accumulators.data();
    for (int i = 0; i < count; ++i)
        acc[i] = firstRow[i] << 4;
    uchar *row = firstRow;
    for (int n = 1; n < height; ++n) {
        row += rowStep;
        if (alphaOnly) {
            for (int i = 3; i < count; i += 4)
                blurStep(acc[i], row[i], strength);
        } else {
            for (int i = 0; i < count; ++i)
                blurStep(acc[i], row[i], strength);
        }
    }
}

// A row pass, the four bytes of a pixel together: `pixelStep` is 1 (rightwards) or -1.
void blurRow(uchar *first, int pixelStep, int count, int strength, bool alphaOnly)
{
    uchar *p = first;
    if (alphaOnly) {
        int a = p[3] << 4;
        for (int i = 1; i < count; ++i) {
            p += pixelStep * 4;
            blurStep(a, p[3], strength);
        }
        return;
    }
    int a0 = p[0] << 4, a1 = p[1] << 4, a2 = p[2] << 4, a3 = p[3] << 4;
    for (int i = 1; i < count; ++i) {
        p += pixelStep * 4;
        blurStep(a0, p[0], strength);
        blurStep(a1, p[1], strength);
        blurStep(a2, p[2], strength);
        blurStep(a3, p[3], strength);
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
    const qsizetype lineBytes = result.bytesPerLine();
    uchar *bits = result.bits();
    auto at = [&](int x, int y) { return bits + y * lineBytes + x * 4; };
    const int width = area.width();
    const int height = area.height();

    blurColumns(at(area.left(), area.top()), lineBytes, width, height, strength, alphaOnly);
    for (int y = area.top(); y <= area.bottom(); ++y)
        blurRow(at(area.left(), y), 1, width, strength, alphaOnly);
    blurColumns(at(area.left(), area.bottom()), -lineBytes, width, height, strength, alphaOnly);
    for (int y = area.top(); y <= area.bottom(); ++y)
        blurRow(at(area.right(), y), -1, width, strength, alphaOnly);
    return result;
}
