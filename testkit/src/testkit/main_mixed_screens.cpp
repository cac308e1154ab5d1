// Test main for widget tests that move windows between screens of different device pixel
// ratios: UTC, a private HOME/XDG tree, and two offscreen screens side by side, the first
// of ratio 1 and the second of ratio 2, configured before the application object exists.
#include "testkit/OffscreenScreens.h"
#include "testkit/TempHome.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ctime>

int main(int argc, char **argv)
{
    qputenv("TZ", "UTC");
    tzset();
    ::testing::InitGoogleTest(&argc, argv);
    testkit::TempHome home;
    QTemporaryDir dir;
    qputenv("QT_QPA_PLATFORM", testkit::writeOffscreenScreens(dir.filePath("screens.json"), QList<double>{1.0, 2.0}));
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
