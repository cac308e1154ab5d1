/*
 * Holds one process-wide set of XTest function pointers, filled by dlopen and dlsym the first time
 * instance() is called. Callers test each pointer before use, so a failed load costs the injection
 * and not the process.
 */
#include "screen_remote_control/impl/_platforms/linux/XTestLibrary.h"

#include <QDebug>

#include <dlfcn.h>
#include <mutex>

namespace screen_remote_control_impl {

namespace {

XTestLibrary s_library;
std::once_flag s_loaded;

void load(const char *libraryName)
{
    // Clears the pointers first, so that a failed reload leaves nulls and not the previous
    // library's functions.
    s_library = XTestLibrary();
    void *handle = dlopen(libraryName, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char *error = dlerror();
        qCritical() << "Failed to load Xtst library:" << (error ? error : "");
        qCritical() << "Remote control won't be possible.";
        return;
    }
    s_library.fakeKeyEvent = reinterpret_cast<XTestLibrary::FakeKeyEvent>(dlsym(handle, "XTestFakeKeyEvent"));
    s_library.fakeButtonEvent =
        reinterpret_cast<XTestLibrary::FakeButtonEvent>(dlsym(handle, "XTestFakeButtonEvent"));
    s_library.fakeMotionEvent =
        reinterpret_cast<XTestLibrary::FakeMotionEvent>(dlsym(handle, "XTestFakeMotionEvent"));
}

} // namespace

const XTestLibrary &XTestLibrary::instance()
{
    std::call_once(s_loaded, [] { load("libXtst.so.6"); });
    return s_library;
}

void XTestLibrary::reloadForTests(const char *libraryName)
{
    // Uses up the flag; otherwise the first instance() call after this would load the default
    // library over the one named here.
    std::call_once(s_loaded, [] {});
    load(libraryName);
}

} // namespace screen_remote_control_impl
