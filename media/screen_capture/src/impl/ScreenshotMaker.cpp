/*
 * Turns a rectangle in logical desktop coordinates into a Screenshot. One screen is chosen for the
 * whole rectangle, and its geometry, pixel ratio and DPI govern the grab. The X server path
 * converts the rectangle to native pixels, while the toolkit path takes logical coordinates
 * relative to the screen; both end in the same image format.
 */
#include "impl/ScreenshotMaker.h"

#include "impl/X11Grabber.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <cmath>

namespace screen_capture_impl {

QScreen *ScreenshotMaker::screenFor(const QRect &rect)
{
    QScreen *best = nullptr;
    qint64 bestArea = 0;
    for (QScreen *screen : QGuiApplication::screens()) {
        const QRect part = screen->geometry().intersected(rect);
        const qint64 area = qint64(part.width()) * part.height();
        // A 400x300 rectangle with 100 columns on the left screen and 300 on the right compares
        // 30000 with 90000, so the right screen wins.
        if (part.isValid() && area > bestArea) {
            best = screen;
            bestArea = area;
        }
    }
    return best ? best : QGuiApplication::primaryScreen();
}

Screenshot ScreenshotMaker::makeScreenshot(const QRect &rect, X11Grabber *grabber)
{
    QScreen *screen = screenFor(rect);
    if (!screen)
        return {};
    const QRect screenGeometry = screen->geometry();
    const double ratio = screen->devicePixelRatio();
    QImage image;
    if (grabber && QGuiApplication::platformName() == QLatin1String("xcb")) {
        // The screen's origin is the same in logical and native pixels; offsets scale.
        const QPoint offset = rect.topLeft() - screenGeometry.topLeft();
        // At ratio 1.5, with the screen at (1920, 0), a 200x100 rectangle at (2020, 50) has offset
        // (100, 50), which gives 300x150 pixels at (2070, 75).
        const QRect native(screenGeometry.topLeft() + QPoint(int(std::lround(offset.x() * ratio)),
                                                             int(std::lround(offset.y() * ratio))),
                           QSize(int(std::lround(rect.width() * ratio)), int(std::lround(rect.height() * ratio))));
        image = grabber->grabRoot(native);
    } else {
        image = screen->grabWindow(0, rect.x() - screenGeometry.x(), rect.y() - screenGeometry.y(), rect.width(),
                                   rect.height())
                    .toImage();
    }
    image.setDevicePixelRatio(ratio);
    // Qt defines RGB32 as 0xffRRGGBB, which reads the same as opaque premultiplied ARGB32, so
    // relabelling replaces a conversion.
    if (image.format() == QImage::Format_RGB32)
        image.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
    else if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image.convertTo(QImage::Format_ARGB32_Premultiplied);
    const QPoint topLeft = rect.topLeft();
    return Screenshot(image, topLeft, QCursor::pos() - topLeft, int(screen->logicalDotsPerInch()));
}

} // namespace screen_capture_impl
