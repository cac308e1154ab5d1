/*
 * Gathers the distribution's name and the session's environment into one line of text.
 * runtimeInfo() fills its template from the other functions, which answer with a marker in angle
 * brackets for an unreadable file or an unset variable. Nothing is cached: file and environment
 * are read anew on each call.
 */
#include "impl/_platforms/linux/LinuxRuntimeInfo.h"

#include <QFile>
#include <QProcessEnvironment>
#include <QTextStream>

namespace app_notification_kit_impl::linux_runtime_info {

namespace {

constexpr int MaxOsReleaseLines = 1000;

} // namespace

QString osPrettyName(const QString &osReleaseFilePath)
{
    QFile file(osReleaseFilePath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QStringLiteral("<unavailable>");
    QTextStream stream(&file);
    for (int lineCount = 0; !stream.atEnd() && lineCount < MaxOsReleaseLines; ++lineCount) {
        const QString line = stream.readLine().trimmed();
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // Skips lines without '=' or starting with it. The key must match in full, so
        // "#PRETTY_NAME=x" does not count.
        if (equals <= 0 || line.left(equals) != QLatin1String("PRETTY_NAME"))
            continue;
        QString value = line.mid(equals + 1).trimmed();
        // The size check spares a value that is one lone quote, which would pass both other tests.
        if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
            value = value.mid(1, value.size() - 2);
        return value;
    }
    return QStringLiteral("<unknown>");
}

QString envValue(const char *name)
{
    const QString value = QProcessEnvironment::systemEnvironment().value(QString::fromLatin1(name));
    return value.isEmpty() ? QStringLiteral("<empty>") : value;
}

QString envPresence(const char *name)
{
    return QProcessEnvironment::systemEnvironment().value(QString::fromLatin1(name)).isEmpty()
        ? QStringLiteral("<empty>")
        : QStringLiteral("<set>");
}

QString runtimeInfo(const QString &osReleaseFilePath)
{
    // One arg() call with all values replaces the markers in a single pass, so a "%2" inside a
    // value is not expanded.
    return QStringLiteral("os=%1; xdg_current_desktop=%2; xdg_session_desktop=%3; desktop_session=%4; "
                          "xdg_session_type=%5; display=%6; wayland_display=%7; dbus_session_bus_address=%8")
        .arg(osPrettyName(osReleaseFilePath), envValue("XDG_CURRENT_DESKTOP"), envValue("XDG_SESSION_DESKTOP"),
             envValue("DESKTOP_SESSION"), envValue("XDG_SESSION_TYPE"), envPresence("DISPLAY"),
             envPresence("WAYLAND_DISPLAY"), envPresence("DBUS_SESSION_BUS_ADDRESS"));
}

} // namespace app_notification_kit_impl::linux_runtime_info
