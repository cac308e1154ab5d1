#include "ScreenCaptureTarget.h"
#include "impl/CaptureTargetInfo.h"
#include "impl/ScreenshotMaker.h"

#include "testkit/OffscreenScreens.h"
#include "testkit/TempHome.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

using screen_capture_impl::CaptureTargetInfo;
using screen_capture_impl::ScreenshotMaker;

namespace {

// Left: 800 x 600 at ratio 1 (primary); right: beside it at ratio 2. (The toolkit
// reports 96 logical DPI for both whatever the platform says.)
QList<testkit::OffscreenScreen> mixedScreens()
{
    return {{QRect(0, 0, 800, 600), 96, 1.0}, {QRect(800, 0, 800, 600), 96, 2.0}};
}

// The checks, run in a child process on the mixed screens; the first failure is printed
// and gives a nonzero exit code.
int mixedScreenChecks()
{
    if (QGuiApplication::screens().size() != 2)
        return 10;
    struct Case
    {
        const char *name;
        QRect rect;
        int dpi;
        double dpr;
    };
    // The centre is the midpoint of the inclusive edges, truncated.
    const Case infoCases[] = {
        {"centre on the last column of the left screen", QRect(700, 0, 200, 10), 96, 1.0},
        {"centre just inside the right screen", QRect(790, 0, 40, 10), 96, 2.0},
        {"centre outside every screen", QRect(5000, 5000, 10, 10), 96, 1.0},
        {"centre below the right screen", QRect(900, 590, 10, 30), 96, 1.0},
    };
    for (const Case &c : infoCases) {
        const CaptureTargetInfo info = CaptureTargetInfo::fromCaptureTarget(ScreenCaptureTarget(c.rect));
        const CaptureTargetInfo direct = CaptureTargetInfo::fromDesktopRect(c.rect);
        if (info.logicalScreenCaptureGeometry != c.rect || info.dpi != c.dpi || info.dpr != c.dpr
            || direct.dpi != c.dpi || direct.dpr != c.dpr) {
            std::fprintf(stderr, "info: %s gave dpi %d, dpr %f\n", c.name, info.dpi, info.dpr);
            return 11;
        }
    }

    const QList<QScreen *> screens = QGuiApplication::screens();
    struct ScreenCase
    {
        const char *name;
        QRect rect;
        QScreen *screen;
    };
    const ScreenCase screenCases[] = {
        {"larger part on the right", QRect(700, 0, 300, 10), screens[1]},
        {"larger part on the left", QRect(500, 0, 400, 10), screens[0]},
        {"equal parts: the first screen", QRect(700, 0, 200, 10), screens[0]},
        {"on no screen: the primary", QRect(5000, 0, 10, 10), screens[0]},
        {"touching no screen's area", QRect(1600, 0, 10, 10), screens[0]},
    };
    for (const ScreenCase &c : screenCases) {
        if (ScreenshotMaker::screenFor(c.rect) != c.screen) {
            std::fprintf(stderr, "screen: %s\n", c.name);
            return 12;
        }
    }

    // Grabbed from the screen holding the larger part, with its ratio and dpi.
    const auto shot = ScreenshotMaker::makeScreenshot(QRect(700, 10, 300, 20));
    // (The offscreen platform grabs at one pixel per logical pixel whatever the ratio.)
    const QSize grabbed = screens[1]->grabWindow(0, -100, 10, 300, 20).size();
    if (shot.image.size() != grabbed || shot.image.devicePixelRatio() != 2.0 || shot.dpi != 96
        || shot.topLeft != QPoint(700, 10) || shot.image.format() != QImage::Format_ARGB32_Premultiplied) {
        std::fprintf(stderr, "grab: %dx%d at %f, dpi %d\n", shot.image.width(), shot.image.height(),
                     shot.image.devicePixelRatio(), shot.dpi);
        return 13;
    }
    return 0;
}

} // namespace

TEST(CaptureTargetOnMixedScreens, ScreenChoiceDpiAndRatio)
{
    QTemporaryDir dir;
    const QByteArray platform = testkit::writeOffscreenScreens(dir.filePath("screens.json"), mixedScreens());
    const QByteArray previous = qgetenv("QT_QPA_PLATFORM");
    qputenv("QT_QPA_PLATFORM", platform);
    // The child process starts with these two screens.
    EXPECT_EXIT(testkit::exitRemoving(dir, mixedScreenChecks()), ::testing::ExitedWithCode(0), "");
    qputenv("QT_QPA_PLATFORM", previous);
}
