/*
 * Turns a target into its name; a value outside the table is logged and returned as a number.
 */
#include "application_permissions/ApplicationPermissionTarget.h"

#include <QDebug>

namespace {

// Indexed by Value, so entries must follow the enum's order.
constexpr const char *Names[] = {"Camera", "Microphone", "ScreenRecording", "RemoteControl"};

} // namespace

QString ApplicationPermissionTarget::name() const
{
    if (m_value >= 0 && m_value < int(std::size(Names)))
        return QString::fromLatin1(Names[m_value]);
    qCritical() << "Unexpected m_value:" << int(m_value);
    return QString::number(int(m_value));
}
