#pragma once

class QImage;

namespace graphic_filter_kit {

class ImageZoomer
{
public:
    ImageZoomer() = delete;

    // Replaces the image by its smooth scaling by the factor in both directions, in the
    // image's own format.
    static void zoom(QImage *image, double factor);
};

} // namespace graphic_filter_kit
