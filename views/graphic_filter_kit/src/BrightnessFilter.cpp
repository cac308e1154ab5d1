/*
 * Converts the image to a 32-bit format if needed, tabulates the adjusted value of each channel
 * level, and then maps all pixels through that table.
 */
#include "BrightnessFilter.h"

#include "impl/ChannelTable.h"
#include "impl/PixelRows.h"

namespace graphic_filter_kit {

void BrightnessFilter::apply(QImage *image) const
{
    PixelRows::convertToPixelFormat(image);
    const int v = m_value;
    double shadows = 0;
    double midTones = 0;
    double highlights = 0;
    if (v > 0) {
        shadows = 0.006 * v;
        midTones = 0.009 * v;
        highlights = 0.015 * v;
    } else if (v < 0) {
        shadows = 0.01 * v;
        midTones = 0.0025 * v;
        highlights = 0.0025 * v;
    }
    const ChannelTable table([&](int c) {
        // The band is chosen per channel, not per pixel. With value 50, level 85 uses 0.3 and
        // becomes 110, while level 86 uses 0.45 and becomes 124.
        const double factor = c <= 85 ? shadows : (c <= 170 ? midTones : highlights);
        return ChannelTable::truncated(c * factor + c);
    });
    PixelRows::forEach(image, [&](QRgb &p) { p = qRgba(table[qRed(p)], table[qGreen(p)], table[qBlue(p)], 255); });
}

} // namespace graphic_filter_kit
