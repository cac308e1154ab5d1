#pragma once

#include <QString>

// Talks to the desktop: opens folders in its file manager and tells Wayland sessions apart.
class DesktopUtil
{
public:
    DesktopUtil() = delete;

    // Opens the folder holding the file, or the folder itself, through the desktop's
    // handler for folders; nothing is ever run. False when the path does not exist or the
    // desktop refuses.
    static bool openContainingFolder(const QString &path);
    // Decided once per process from XDG_SESSION_TYPE and WAYLAND_DISPLAY.
    static bool isWayland();
};
