#pragma once

#include <QtGlobal>

class QImage;

namespace graphic_filter_kit {

class ImageRotator
{
public:
    ImageRotator() = delete;

    // Replaces the image by its smooth rotation by the angle in degrees, the bounding box
    // of the turned picture, in the image's own format (uncovered corners transparent,
    // or black in formats without alpha).
    static void rotate(QImage *image, qint16 angle);
};

} // namespace graphic_filter_kit
