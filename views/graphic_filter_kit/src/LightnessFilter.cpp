/*
 * Tabulates a blend toward white or black and maps every channel through it.
 */
#include "LightnessFilter.h"

#include "impl/ChannelTable.h"
#include "impl/PixelRows.h"

namespace graphic_filter_kit {

void LightnessFilter::apply(QImage *image) const
{
    PixelRows::convertToPixelFormat(image);
    const int v = m_value;
    const ChannelTable table([&](int c) {
        // Capping at 100 keeps the result within a byte. Level 100 becomes 177 at value 50, as 155
        // * 50 / 100 is cut to 77, and 50 at value -50.
        if (v > 0)
            return quint8(c + ((255 - c) * qMin(v, 100)) / 100);
        if (v < 0)
            return quint8(c + (c * qMax(v, -100)) / 100);
        return quint8(c);
    });
    PixelRows::forEach(image, [&](QRgb &p) { p = qRgba(table[qRed(p)], table[qGreen(p)], table[qBlue(p)], 255); });
}

} // namespace graphic_filter_kit
