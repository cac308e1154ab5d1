/*
 * Rotates an image in place through a QTransform and restores its pixel format afterwards.
 */
#include "ImageRotator.h"

#include <QImage>
#include <QTransform>

namespace graphic_filter_kit {

void ImageRotator::rotate(QImage *image, qint16 angle)
{
    const QImage::Format format = image->format();
    QTransform transform;
    transform.rotate(angle, Qt::ZAxis);
    *image = image->transformed(transform, Qt::SmoothTransformation);
    // The transformation may return a format with alpha for the uncovered corners.
    if (image->format() != format)
        image->convertTo(format);
}

} // namespace graphic_filter_kit
