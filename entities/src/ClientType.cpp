/*
 * Translates client types between numbers, enum values and names by way of one table that both
 * directions share.
 */
#include "ClientType.h"

#include "EnumNameTable.h"

#include <QDebug>

namespace {

constexpr EnumNameEntry<ClientType::Value> kNames[] = {
    {ClientType::Unknown, "Unknown"},
    {ClientType::Windows, "Windows"},
    {ClientType::MacOS, "MacOS"},
    {ClientType::LinuxDesktop, "LinuxDesktop"},
    {ClientType::Android, "Android"},
    {ClientType::iOS, "iOS"},
    {ClientType::Web, "Web"},
};

} // namespace

ClientType ClientType::fromInt(int intValue)
{
    if (const auto *entry = enum_name_table::find(kNames, intValue))
        return entry->value;
    qCritical() << "Unexpected intValue:" << intValue;
    // An unlisted number such as 7 is logged and becomes Unknown, whereas a genuine 0 finds its
    // row and gives Unknown without a log line.
    return Unknown;
}

QString ClientType::name() const
{
    if (const auto *entry = enum_name_table::find(kNames, m_value))
        return QString::fromLatin1(entry->name);
    qCritical() << "Unexpected m_value:" << int(m_value);
    return QString::number(int(m_value));
}
