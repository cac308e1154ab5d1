#pragma once

#include <QRect>

class QDebug;
class QImage;
class QScreen;
class QWindow;
class ScreenCaptureTarget;

namespace screen_capture_impl {

// Where a capture target lies at one moment, with the DPI and device pixel ratio of the
// screen under it; the capturers size their frames from it.
class CaptureTargetInfo
{
public:
    CaptureTargetInfo() = default;
    CaptureTargetInfo(const QRect &logicalScreenCaptureGeometry, int dpi, double dpr);

    bool isValid() const;

    QRect logicalScreenCaptureGeometry;
    int dpi = 0;
    double dpr = 0.0;

    static CaptureTargetInfo fromScreen(QScreen *screen);
    static CaptureTargetInfo fromWindow(QWindow *window);
    // The window's geometry from the X server, translated to the root window.
    static CaptureTargetInfo fromWindowId(unsigned long long windowId);
    static CaptureTargetInfo fromImage(const QImage &image);
    static CaptureTargetInfo fromCaptureTarget(const ScreenCaptureTarget &target);
    // A desktop rectangle with the DPI and ratio of the screen under its centre.
    static CaptureTargetInfo fromDesktopRect(const QRect &rect);
};

// The centre the screen lookups use: midpoints of the inclusive edges, truncated.
QPoint captureRectCentre(const QRect &rect);

} // namespace screen_capture_impl

QDebug operator<<(QDebug debug, const screen_capture_impl::CaptureTargetInfo &info);
