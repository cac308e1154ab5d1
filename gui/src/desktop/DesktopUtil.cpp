#include "desktop/DesktopUtil.h"

#include "desktop/impl/WaylandSession.h"

#include <QDebug>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

bool DesktopUtil::openContainingFolder(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists()) {
        qCritical().noquote() << "Failed to find file:" << path;
        return false;
    }
    // Only ever a folder goes to the desktop, so the handler opens a file manager and
    // never runs or opens the file itself.
    const QString folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    const bool opened = QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
    if (!opened)
        qCritical().noquote() << "QDesktopServices::openUrl failed to open directory:" << folder;
    return opened;
}

bool DesktopUtil::isWayland()
{
    static const bool wayland = isWaylandSessionEnvironment(qEnvironmentVariable("XDG_SESSION_TYPE"),
                                                            qEnvironmentVariable("WAYLAND_DISPLAY"));
    return wayland;
}
