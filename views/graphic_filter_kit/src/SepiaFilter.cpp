/*
 * Tones the image in a first pass that also finds the brightest channel written, then scales all
 * channels by it in a second pass.
 */
#include "SepiaFilter.h"

#include "impl/ChannelTable.h"
#include "impl/PixelRows.h"

namespace graphic_filter_kit {

void SepiaFilter::apply(QImage *image) const
{
    if (!PixelRows::isFilterable(*image))
        return;
    int brightest = 0;
    PixelRows::forEach(image, [&](QRgb &p) {
        const double y = 0.3 * qRed(p) + 0.6 * qGreen(p) + 0.1 * qBlue(p);
        // Red and green are raised and blue is lowered: a luma of 100 gives 163, 131 and 68.
        const int red = y > 191.25 ? 255 : int(y + 255 - 191.25);
        const int green = y > 223.125 ? 255 : qMax(27, int(y + 255 - 223.125));
        const int blue = y < 31.875 ? 27 : qMax(27, int(y - 31.875));
        brightest = qMax(brightest, qMax(red, qMax(green, blue)));
        p = qRgba(red, green, blue, qAlpha(p));
    });
    if (brightest == 0)
        return;
    // If 163 is the brightest channel, the factor is about 1.564, so green 131 becomes 204 and
    // blue 68 becomes 106.
    const double stretch = 255.0 / brightest;
    const ChannelTable table([&](int c) { return ChannelTable::truncated(c * stretch); });
    PixelRows::forEach(image, [&](QRgb &p) { p = qRgba(table[qRed(p)], table[qGreen(p)], table[qBlue(p)], qAlpha(p)); });
}

} // namespace graphic_filter_kit
