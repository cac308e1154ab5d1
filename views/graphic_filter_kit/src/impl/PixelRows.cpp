/*
 * Decides which images the filters may work on: some filters refuse an unsupported format, others
 * have it converted first.
 */
#include "impl/PixelRows.h"

#include <QDebug>

namespace graphic_filter_kit {

bool PixelRows::isPixelFormat(QImage::Format format)
{
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32
           || format == QImage::Format_ARGB32_Premultiplied;
}

bool PixelRows::isFilterable(const QImage &image)
{
    if (image.isNull()) {
        qWarning() << "Empty image.";
        return false;
    }
    if (!isPixelFormat(image.format())) {
        qWarning() << "Unsupported format of image.";
        return false;
    }
    return true;
}

void PixelRows::convertToPixelFormat(QImage *image)
{
    // An image already in one of the three formats is not converted, so a premultiplied one stays
    // premultiplied.
    if (!image->isNull() && !isPixelFormat(image->format()))
        image->convertTo(QImage::Format_ARGB32);
}

} // namespace graphic_filter_kit
