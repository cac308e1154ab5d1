#pragma once

#include <QByteArray>
#include <QPoint>
#include <QRect>

namespace screen_sharer_impl {

// What a screen frame's user data holds: the ArgList of the captured image's device
// pixel ratio, the screen's DPI, the captured area and the cursor relative to it.
struct CaptureMetadata
{
    double devicePixelRatio = 1.0;
    int dpi = 96;
    QRect captureRect;
    QPoint cursorPos;

    QByteArray toByteArray() const;
    // False, silently, when the bytes hold no such record.
    static bool read(const QByteArray &bytes, CaptureMetadata *metadata);
};

} // namespace screen_sharer_impl
