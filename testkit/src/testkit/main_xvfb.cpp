// Test main for widgets that need a real display (OpenGL with Mesa's software renderer,
// softpipe: no worker threads, no JIT): UTC, a private HOME/XDG tree, and the xcb
// platform on a private Xvfb server. Listing the tests starts no server.
#include "testkit/TempHome.h"
#include "testkit/XvfbServer.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <ctime>

#include <dlfcn.h>

namespace {

// Mesa's software driver is unloaded when the display closes; kept loaded, whatever it
// allocated for good is still named at exit, where the leak suppressions can match it.
void keepOpenGLDriversLoaded()
{
    for (const char *library : {"libGLX_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
        dlopen(library, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("TZ", "UTC");
    tzset();
    bool listing = false;
    for (int i = 1; i < argc; ++i)
        listing = listing || std::strcmp(argv[i], "--gtest_list_tests") == 0;
    ::testing::InitGoogleTest(&argc, argv);
    testkit::TempHome home;
    testkit::XvfbServer xvfb;
    if (listing) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    } else {
        if (!xvfb.start()) {
            std::fprintf(stderr, "%s\n", qPrintable(xvfb.errorString()));
            return 1;
        }
        qputenv("QT_QPA_PLATFORM", "xcb");
        qputenv("LIBGL_ALWAYS_SOFTWARE", "1");
        qputenv("GALLIUM_DRIVER", "softpipe");
        keepOpenGLDriversLoaded();
    }
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
