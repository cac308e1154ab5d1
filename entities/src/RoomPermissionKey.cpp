/*
 * Turns a key into its enumerator's spelling through a table generated from the permission list.
 */
#include "RoomPermissionKey.h"

#include "EnumNameTable.h"

#include <QDebug>

namespace {

constexpr EnumNameEntry<RoomPermissionKey::Value> kNames[] = {
#define OMBRIX_X(keyNumber, Name, accessor) {RoomPermissionKey::Name, #Name},
    OMBRIX_ROOM_PERMISSION_KEYS(OMBRIX_X)
#undef OMBRIX_X
};

// Stops the build when a row is added to or taken from the list without changing Count.
static_assert(std::size(kNames) == RoomPermissionKey::Count);

} // namespace

QString RoomPermissionKey::name() const
{
    if (const auto *entry = enum_name_table::find(kNames, m_value))
        return QString::fromLatin1(entry->name);
    qCritical() << "Unexpected m_value:" << int(m_value);
    return QString::number(int(m_value));
}
