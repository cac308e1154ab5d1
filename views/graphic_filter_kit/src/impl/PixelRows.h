#pragma once

#include <QImage>

namespace graphic_filter_kit {

// Pixel access shared by the filters: every loop walks the rows through scanLine, so a
// padded row or a smaller pixel never lets a filter step past its buffer.
class PixelRows
{
public:
    PixelRows() = delete;

    // True for the three 32-bit formats the filters work on.
    static bool isPixelFormat(QImage::Format format);
    // The checking filters' test: warns "Empty image." or "Unsupported format of image."
    // and answers false when the image must be left alone.
    static bool isFilterable(const QImage &image);
    // Other formats become Format_ARGB32 first, so that the adjusting filters see
    // 32-bit pixels; a null image stays null.
    static void convertToPixelFormat(QImage *image);

    // Calls f(QRgb &) for every pixel, row by row.
    template<typename F>
    static void forEach(QImage *image, F f)
    {
        const int width = image->width();
        const int height = image->height();
        for (int y = 0; y < height; ++y) {
            QRgb *pixel = reinterpret_cast<QRgb *>(image->scanLine(y));
            for (QRgb *end = pixel + width; pixel != end; ++pixel)
                f(*pixel);
        }
    }
};

} // namespace graphic_filter_kit
