/*
 * Turns a status into its name; a value outside the table is logged and returned as a number.
 */
#include "application_permissions/ApplicationPermissionStatus.h"

#include <QDebug>

namespace {

// Indexed by Value, so keep the enum's order.
constexpr const char *Names[] = {"NotDetermined", "Denied", "Granted"};

} // namespace

QString ApplicationPermissionStatus::name() const
{
    if (m_value >= 0 && m_value < int(std::size(Names)))
        return QString::fromLatin1(Names[m_value]);
    qCritical() << "Unexpected m_value:" << int(m_value);
    return QString::number(int(m_value));
}
