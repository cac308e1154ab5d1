/*
 * Converts permission states from numbers and to names by means of kNames, and lists the states
 * for selection.
 */
#include "PermissionState.h"

#include "EnumNameTable.h"

#include <QDebug>

namespace {

constexpr EnumNameEntry<PermissionState::Value> kNames[] = {
    {PermissionState::Denied, "Denied"},
    {PermissionState::Granted, "Granted"},
    {PermissionState::Inherited, "Inherited"},
};

} // namespace

// An unknown number becomes Inherited, which neither grants nor denies by itself.
PermissionState PermissionState::fromInt(int intValue)
{
    if (const auto *entry = enum_name_table::find(kNames, intValue))
        return entry->value;
    qCritical() << "Unexpected intValue:" << intValue;
    return Inherited;
}

QString PermissionState::name() const
{
    if (const auto *entry = enum_name_table::find(kNames, m_value))
        return QString::fromLatin1(entry->name);
    qCritical() << "Unexpected m_value:" << int(m_value);
    return QString::number(int(m_value));
}

const QList<PermissionState> &PermissionState::all()
{
    // Listed by hand, apart from kNames; a new state has to be added to both.
    static const QList<PermissionState> retVal = {Denied, Granted, Inherited};
    return retVal;
}
