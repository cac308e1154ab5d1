/*
 * Works out where a target lies in logical coordinates and which DPI and pixel ratio apply there.
 * fromCaptureTarget() dispatches on the target's type; windows and desktop rectangles borrow DPI
 * and ratio from the screen under their centre. A failed lookup raises no error but leaves zeros
 * in the info, so callers have to test isValid().
 */
#include "impl/CaptureTargetInfo.h"

#include "ScreenCaptureTarget.h"
#include "impl/UtilsLinux.h"

#include <QDebug>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QWindow>

#include <cmath>

namespace screen_capture_impl {

namespace {

// The first match wins, so where screens overlap, as when mirrored, the order of the list decides.
// A point outside them all goes to the primary screen, which is null if there are no screens.
QScreen *firstScreenContaining(const QPoint &point)
{
    for (QScreen *screen : QGuiApplication::screens()) {
        if (screen->geometry().contains(point))
            return screen;
    }
    return QGuiApplication::primaryScreen();
}

} // namespace

CaptureTargetInfo::CaptureTargetInfo(const QRect &geometry, int dpi, double dpr)
    : logicalScreenCaptureGeometry(geometry)
    , dpi(dpi)
    , dpr(dpr)
{
}

bool CaptureTargetInfo::isValid() const
{
    return logicalScreenCaptureGeometry.isValid() && dpi != 0 && dpr >= 1.0;
}

// The edges are added in 64 bits because their sum can exceed an int. For x = 0 and width 1920 the
// right edge is 1919 and the centre 959. Division truncates towards zero, so edges -3 and 0 give
// -1, not -2.
QPoint captureRectCentre(const QRect &rect)
{
    const qint64 left = rect.left();
    const qint64 top = rect.top();
    const qint64 right = qint64(rect.x()) + rect.width() - 1;
    const qint64 bottom = qint64(rect.y()) + rect.height() - 1;
    return QPoint(int((left + right) / 2), int((top + bottom) / 2));
}

CaptureTargetInfo CaptureTargetInfo::fromScreen(QScreen *screen)
{
    if (!screen)
        return {};
    return {screen->geometry(), int(screen->logicalDotsPerInchY()), screen->devicePixelRatio()};
}

CaptureTargetInfo CaptureTargetInfo::fromWindow(QWindow *window)
{
    if (!window)
        return {};
    QScreen *screen = window->screen();
    // The geometry includes the window manager's frame. A window without a screen gets dpi 0,
    // which makes the info invalid.
    return {window->frameGeometry(), screen ? int(screen->logicalDotsPerInchY()) : 0, window->devicePixelRatio()};
}

CaptureTargetInfo CaptureTargetInfo::fromWindowId(unsigned long long windowId)
{
    const QRect geometry = UtilsLinux::windowGeometry(windowId);
    // This stops only a rectangle whose width and height are both zero. One with a single empty
    // side goes on and is rejected by isValid().
    if (geometry.isNull())
        return {};
    QScreen *screen = firstScreenContaining(captureRectCentre(geometry));
    if (!screen)
        return {};
    return {geometry, int(screen->logicalDotsPerInch()), screen->devicePixelRatio()};
}

CaptureTargetInfo CaptureTargetInfo::fromImage(const QImage &image)
{
    const double dpr = image.devicePixelRatio();
    // Rounding up makes the logical rectangle cover a last partial unit: 1001 pixels at ratio 1.5
    // give 668, where ScreenCaptureFrame::logicalSizeOf() gives 667.
    return {QRect(0, 0, int(std::ceil(image.width() / dpr)), int(std::ceil(image.height() / dpr))),
            96, dpr};
}

CaptureTargetInfo CaptureTargetInfo::fromDesktopRect(const QRect &rect)
{
    QScreen *screen = QGuiApplication::screenAt(captureRectCentre(rect));
    // The centre may fall in a gap between screens or outside them. If there is no primary screen
    // either, fromScreen() returns zeros and the result is invalid, however good the rectangle.
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const CaptureTargetInfo screenInfo = fromScreen(screen);
    return {rect, screenInfo.dpi, screenInfo.dpr};
}

CaptureTargetInfo CaptureTargetInfo::fromCaptureTarget(const ScreenCaptureTarget &target)
{
    switch (target.type()) {
    case ScreenCaptureTarget::Screen:
        return fromScreen(target.screen());
    case ScreenCaptureTarget::Window:
        return fromWindowId(target.windowId());
    case ScreenCaptureTarget::DesktopSubRect:
        return fromDesktopRect(target.desktopSubRect());
    default:
        return {};
    }
}

} // namespace screen_capture_impl

QDebug operator<<(QDebug debug, const screen_capture_impl::CaptureTargetInfo &info)
{
    const QDebugStateSaver saver(debug);
    debug.nospace();
    if (!info.isValid()) {
        debug << "CapturedWindowInfo(invalid)";
        return debug;
    }
    debug << "CapturedWindowInfo(logicalScreenCaptureGeometry=" << info.logicalScreenCaptureGeometry
          << ", dpi=" << info.dpi << ", dpr=" << qPrintable(QString::number(info.dpr, 'f', 2)) << ")";
    return debug;
}
