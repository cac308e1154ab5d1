#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Operating-system queries. The screen saver state is asked of the desktop's
// screen-saver service by running "qdbus" (see ScreenSaverObserver, which runs it
// without blocking).
class OsUtil
{
public:
    OsUtil() = delete;

    // "qdbus" as found first on PATH, else the one of the Qt installation.
    static QString qdbusProgram();
    // The service, object path and method of the running desktop's screen saver.
    static QStringList screenSaverQueryArguments();
    // Whether the query's standard output says that the screen saver is active.
    static bool isScreenSaverActiveReply(const QByteArray &standardOutput);
    // Runs the query and waits for its answer (up to 30 s); false when it fails.
    static bool isScreenSaverRunning();
};
