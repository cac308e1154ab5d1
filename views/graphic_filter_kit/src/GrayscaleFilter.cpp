/*
 * Replaces colour by a weighted grey in place; images that fail isFilterable stay as they are.
 */
#include "GrayscaleFilter.h"

#include "impl/PixelRows.h"

namespace graphic_filter_kit {

void GrayscaleFilter::apply(QImage *image) const
{
    if (!PixelRows::isFilterable(*image))
        return;
    PixelRows::forEach(image, [](QRgb &p) {
        const double y = 0.1 * qRed(p) + 0.6 * qGreen(p) + 0.3 * qBlue(p);
        // The fraction is cut off: (100, 50, 25) gives 47.5 and becomes 47.
        const int grey = y > 255 ? 255 : int(y);
        p = qRgba(grey, grey, grey, qAlpha(p));
    });
}

} // namespace graphic_filter_kit
