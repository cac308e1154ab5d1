#pragma once

#include <QString>

class QDBusConnection;

// Operating-system queries. The screen saver state is asked of the desktop's
// screen-saver service over the session bus (see ScreenSaverObserver, which asks
// without blocking and follows the service's announcements).
class OsUtil
{
public:
    OsUtil() = delete;

    // The running desktop's screen saver on the bus: its method GetActive (a bool) and,
    // where offered, its signal ActiveChanged(bool) are members of `interface`.
    struct ScreenSaverService
    {
        QString service;
        QString path;
        QString interface;
        bool operator==(const ScreenSaverService &) const = default;
    };
    static ScreenSaverService screenSaverService();

    // Whether this process has a session bus to talk to. Without its address in the
    // environment and without the user's bus socket, a connection would start a bus
    // of its own (a process), so there is none.
    static bool hasSessionBus();

    // Asks the screen saver and waits for its answer (up to 30 s); false when there is no
    // session bus or the question fails.
    static bool isScreenSaverRunning();
    static bool isScreenSaverRunning(const QDBusConnection &bus);
};
