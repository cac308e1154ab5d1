/*
 * Looks up a key's enumerator name in a table generated from the same macro list as the
 * enumerators.
 */
#include "GlobalPermissionKey.h"

#include "EnumNameTable.h"

#include <QDebug>

namespace {

constexpr EnumNameEntry<GlobalPermissionKey::Value> kNames[] = {
#define OMBRIX_X(keyNumber, Name, accessor) {GlobalPermissionKey::Name, #Name},
    OMBRIX_GLOBAL_PERMISSION_KEYS(OMBRIX_X)
#undef OMBRIX_X
};

// Stops the build when the list grows but Count, which also sizes the array in GlobalPermissions,
// does not.
static_assert(std::size(kNames) == GlobalPermissionKey::Count);

} // namespace

QString GlobalPermissionKey::name() const
{
    if (const auto *entry = enum_name_table::find(kNames, m_value))
        return QString::fromLatin1(entry->name);
    qCritical() << "Unexpected m_value:" << int(m_value);
    return QString::number(int(m_value));
}
