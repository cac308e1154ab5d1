/*
 * Scales an image in place through a QTransform, keeping its pixel format.
 */
#include "ImageZoomer.h"

#include <QImage>
#include <QTransform>

namespace graphic_filter_kit {

void ImageZoomer::zoom(QImage *image, double factor)
{
    const QImage::Format format = image->format();
    *image = image->transformed(QTransform::fromScale(factor, factor), Qt::SmoothTransformation);
    // A smooth transformation may return another format than it was given.
    if (image->format() != format)
        image->convertTo(format);
}

} // namespace graphic_filter_kit
