#include "SaturationFilter.h"

#include "impl/PixelRows.h"

namespace graphic_filter_kit {

namespace {

// Away from grey: the smallest channel goes down and the largest up by `full`; a pair of
// equal channels moves together by `half`.
QRgb saturated(QRgb p, int v)
{
    const int c[3] = {qRed(p), qGreen(p), qBlue(p)};
    const int largest = qMax(c[0], qMax(c[1], c[2]));
    const int smallest = qMin(c[0], qMin(c[1], c[2]));
    if (largest == smallest)
        return p | 0xff000000u;
    const int d = qMin(smallest, 255 - largest) * v;
    const int full = d / 100;
    const int half = d / 200;
    int out[3];
    for (int i = 0; i < 3; ++i) {
        // Two equal channels move together by half; a channel without a partner by full.
        const bool paired = c[i] == c[(i + 1) % 3] || c[i] == c[(i + 2) % 3];
        const int step = paired ? half : full;
        out[i] = c[i] == smallest ? c[i] - step : (c[i] == largest ? c[i] + step : c[i]);
    }
    return qRgba(out[0], out[1], out[2], 255);
}

} // namespace

void SaturationFilter::apply(QImage *image) const
{
    PixelRows::convertToPixelFormat(image);
    const int v = qBound(-100, int(m_value), 100);
    if (v == 0) {
        PixelRows::forEach(image, [](QRgb &p) { p = p | 0xff000000u; });
    } else if (v < 0) {
        PixelRows::forEach(image, [v](QRgb &p) {
            const int r = qRed(p);
            const int g = qGreen(p);
            const int b = qBlue(p);
            const int a = (r + g + b) / 3;
            p = qRgba(r + ((r - a) * v) / 100, g + ((g - a) * v) / 100, b + ((b - a) * v) / 100, 255);
        });
    } else {
        PixelRows::forEach(image, [v](QRgb &p) { p = saturated(p, v); });
    }
}

} // namespace graphic_filter_kit
