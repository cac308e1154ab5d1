/*
 * Adds a fixed colour in place and leaves null images and unsupported formats untouched.
 */
#include "AdditiveFilter.h"

#include "impl/PixelRows.h"

namespace graphic_filter_kit {

void AdditiveFilter::apply(QImage *image) const
{
    if (!PixelRows::isFilterable(*image))
        return;
    const int red = qRed(m_color);
    const int green = qGreen(m_color);
    const int blue = qBlue(m_color);
    PixelRows::forEach(image, [&](QRgb &p) {
        // Each sum is capped before packing: 200 plus 100 gives 255, not a wrapped 44.
        p = qRgba(qMin(qRed(p) + red, 255), qMin(qGreen(p) + green, 255), qMin(qBlue(p) + blue, 255), qAlpha(p));
    });
}

} // namespace graphic_filter_kit
