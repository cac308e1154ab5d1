// Test main: UTC time zone, a private HOME/XDG tree for the whole run, and the Qt
// application object (QApplication on the offscreen platform for widget tests).
#include "testkit/TempHome.h"

#include <gtest/gtest.h>

#include <ctime>
#include <memory>

#ifdef OMBRIX_TESTKIT_GUI
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

int main(int argc, char **argv)
{
    qputenv("TZ", "UTC");
    tzset();
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    // Death tests fork; "threadsafe" re-executes the binary, which is safe with Qt threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    testkit::TempHome home;
    TestApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
