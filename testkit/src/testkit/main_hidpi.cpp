// Test main for widget tests at device pixel ratio 2: UTC, a private HOME/XDG tree, and
// two offscreen screens of ratio 2 configured before the application object is created.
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
    qputenv("QT_QPA_PLATFORM", testkit::writeOffscreenScreens(dir.filePath("screens.json"), 2.0, 2));
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
