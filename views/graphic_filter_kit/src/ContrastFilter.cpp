/*
 * Tabulates the contrast curve once for the value and maps every channel through it.
 */
#include "ContrastFilter.h"

#include "impl/ChannelTable.h"
#include "impl/PixelRows.h"

namespace graphic_filter_kit {

void ContrastFilter::apply(QImage *image) const
{
    PixelRows::convertToPixelFormat(image);
    const int v = m_value;
    // Value 0 gives factor 1 and changes no channel; value -255 gives factor 0, which turns every
    // channel into 128.
    const float factor = float((259.0 * (v + 255)) / (255.0 * (259 - v)));
    const ChannelTable table([&](int c) {
        const float x = factor * float(c - 128) + 128.0f;
        return ChannelTable::truncated(x);
    });
    PixelRows::forEach(image, [&](QRgb &p) { p = qRgba(table[qRed(p)], table[qGreen(p)], table[qBlue(p)], 255); });
}

} // namespace graphic_filter_kit
