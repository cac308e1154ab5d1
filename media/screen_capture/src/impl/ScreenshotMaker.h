#pragma once

#include "impl/Screenshot.h"

#include <QRect>

class QScreen;

namespace screen_capture_impl {

class X11Grabber;

// Grabs a rectangle of the desktop from the screen that holds the larger part of it.
class ScreenshotMaker
{
public:
    ScreenshotMaker() = delete;

    // On xcb with a grabber, straight from the X server; elsewhere through the toolkit.
    static Screenshot makeScreenshot(const QRect &rect, X11Grabber *grabber = nullptr);

    // The screen with the largest intersection (the first one on a tie), else the primary.
    static QScreen *screenFor(const QRect &rect);
};

} // namespace screen_capture_impl
