#pragma once

#include <QString>

namespace app_notification_kit_impl::linux_runtime_info {

// The platform as the notification backend logs it; nothing decides on it.

// PRETTY_NAME of an os-release file, without surrounding double quotes; "<unavailable>"
// when the file cannot be read and "<unknown>" when it has no such line.
QString osPrettyName(const QString &osReleaseFilePath);
// The variable's value, or "<empty>" when it is unset or empty.
QString envValue(const char *name);
// "<set>" or "<empty>": for variables whose values stay out of the log.
QString envPresence(const char *name);
// "os=...; xdg_current_desktop=...; ...; dbus_session_bus_address=<set>".
QString runtimeInfo(const QString &osReleaseFilePath = QStringLiteral("/etc/os-release"));

} // namespace app_notification_kit_impl::linux_runtime_info
