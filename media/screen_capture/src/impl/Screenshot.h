#pragma once

#include <QImage>
#include <QMetaType>
#include <QPoint>

namespace screen_capture_impl {

// One raw capture: pixels at the physical resolution with the capture's device pixel
// ratio set on the image, where the area lies on the desktop, and the pointer relative
// to it (logical pixels; it may lie outside the area).
struct Screenshot
{
    Screenshot() = default;
    Screenshot(const QImage &image, const QPoint &topLeft, const QPoint &cursorPos, int dpi)
        : image(image)
        , topLeft(topLeft)
        , cursorPos(cursorPos)
        , dpi(dpi)
    {
    }

    QImage image;
    QPoint topLeft;
    QPoint cursorPos;
    int dpi = 0;
};

} // namespace screen_capture_impl

Q_DECLARE_METATYPE(screen_capture_impl::Screenshot)
