#pragma once

#include <QList>
#include <QRect>
#include <QString>

namespace screen_capture_impl {

// X11 window queries on the private display connection; every query answers "not
// valid" (false, empty, null) when there is no connection or the window is gone.
class UtilsLinux
{
public:
    UtilsLinux() = delete;

    static bool isWindowValid(unsigned long long windowId);
    // _NET_WM_NAME when the window has one, else WM_NAME; UTF-8.
    static QString windowTitle(unsigned long long windowId);
    // The window's inside in root coordinates (not relative to a window manager's frame).
    static QRect windowGeometry(unsigned long long windowId);
    // The root's _NET_CLIENT_LIST, else its mapped, viewable, titled children bottom to top.
    static QList<unsigned long long> capturableWindowIds();
    // The desktop portal offers ScreenCast and the PipeWire library is loaded.
    static bool isWaylandScreenCaptureSupported();
};

} // namespace screen_capture_impl
