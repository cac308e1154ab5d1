/*
 * Lays out a folder tree below a temporary root and builds the environment that points a child
 * program into it; the constructor creates the folders that environment() names, so the two lists
 * of paths must agree.
 */
#include "testkit/ProcessHome.h"

#include <QDir>
#include <QFile>

namespace testkit {

ProcessHome::ProcessHome()
{
    for (const char *sub : {"/runtime", "/tmp", "/.config", "/.local/share", "/.cache"})
        QDir().mkpath(path() + QLatin1String(sub));
    // mkpath() follows the umask, while the XDG rules want a runtime folder that only its owner
    // can access (0700).
    QFile::setPermissions(path() + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

QProcessEnvironment ProcessHome::environment(const QString &display, const QString &sessionBus) const
{
    // Starts from a copy, so variables not replaced below, such as PATH, reach the child
    // unchanged.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QString root = path();
    env.insert(QStringLiteral("HOME"), root);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), root + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), root + QStringLiteral("/.local/share"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), root + QStringLiteral("/.cache"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), root + QStringLiteral("/runtime"));
    env.insert(QStringLiteral("TMPDIR"), root + QStringLiteral("/tmp"));
    env.insert(QStringLiteral("DISPLAY"), display);
    // Makes a Qt child use the X display above whatever platform this process was told to use.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), sessionBus);
    return env;
}

} // namespace testkit
