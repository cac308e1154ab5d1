#pragma once

struct _XDisplay;

namespace screen_remote_control_impl {

// The three XTest functions, resolved once per process from "libXtst.so.6" (the bare
// name finds only the development package's link). A function that did not resolve is
// null and its injections are skipped.
struct XTestLibrary
{
    using FakeKeyEvent = int (*)(_XDisplay *, unsigned int, int, unsigned long);
    using FakeButtonEvent = int (*)(_XDisplay *, unsigned int, int, unsigned long);
    using FakeMotionEvent = int (*)(_XDisplay *, int, int, int, unsigned long);

    FakeKeyEvent fakeKeyEvent = nullptr;
    FakeButtonEvent fakeButtonEvent = nullptr;
    FakeMotionEvent fakeMotionEvent = nullptr;

    // Loads on first use.
    static const XTestLibrary &instance();

    // Tests: the library name the next load uses, and a load again now.
    static void reloadForTests(const char *libraryName);
};

} // namespace screen_remote_control_impl
