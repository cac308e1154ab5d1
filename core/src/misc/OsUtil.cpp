/*
 * Finds the desktop's screen-saver service from environment variables and asks it over D-Bus
 * whether it is active. The call without arguments checks for a session bus before it connects,
 * then hands the connection to the overload that sends the query. Each failure on the way counts
 * as not running.
 */
#include "misc/OsUtil.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDebug>
#include <QFileInfo>

namespace {

constexpr int BlockingQueryTimeoutMs = 30000;

} // namespace

// KDE is tested first because a KDE session can have DESKTOP_SESSION set as well, which would
// select the GNOME service.
OsUtil::ScreenSaverService OsUtil::screenSaverService()
{
    // The presence of a variable decides, not its value.
    if (qEnvironmentVariableIsSet("KDE_FULL_SESSION")) {
        return {QStringLiteral("org.kde.screensaver"), QStringLiteral("/ScreenSaver"),
                QStringLiteral("org.freedesktop.ScreenSaver")};
    }
    if (qEnvironmentVariableIsSet("DESKTOP_SESSION")) {
        return {QStringLiteral("org.gnome.ScreenSaver"), QStringLiteral("/ScreenSaver"),
                QStringLiteral("org.gnome.ScreenSaver")};
    }
    return {QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("/ScreenSaver"),
            QStringLiteral("org.freedesktop.ScreenSaver")};
}

bool OsUtil::hasSessionBus()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const QString runtimeDir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // The usual socket of a user bus, for example /run/user/1000/bus.
    return !runtimeDir.isEmpty() && QFileInfo::exists(runtimeDir + QStringLiteral("/bus"));
}

bool OsUtil::isScreenSaverRunning()
{
    if (!hasSessionBus())
        return false;
    return isScreenSaverRunning(QDBusConnection::sessionBus());
}

bool OsUtil::isScreenSaverRunning(const QDBusConnection &bus)
{
    if (!bus.isConnected())
        return false;
    const ScreenSaverService saver = screenSaverService();
    const QDBusMessage call =
        QDBusMessage::createMethodCall(saver.service, saver.path, saver.interface, QStringLiteral("GetActive"));
    // Blocks the calling thread until the reply or the timeout.
    const QDBusMessage reply = bus.call(call, QDBus::Block, BlockingQueryTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage) {
        qCritical() << "Dbus process failed:" << reply.errorMessage();
        return false;
    }
    // The type is checked because toBool() would also convert numbers and strings; a reply of
    // another type counts as false.
    const QList<QVariant> arguments = reply.arguments();
    return !arguments.isEmpty() && arguments.first().metaType() == QMetaType::fromType<bool>()
        && arguments.first().toBool();
}
