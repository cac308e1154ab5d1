/*
 * Converts room types from numbers and to names through one table, which also supplies the set of
 * all types.
 */
#include "RoomType.h"

#include "EnumNameTable.h"

#include <QDebug>

namespace {

// A new enumerator needs a row here; without one, fromInt() would turn its number into Private and
// all() would leave it out.
constexpr EnumNameEntry<RoomType::Value> kNames[] = {
    {RoomType::Private, "Private"},
    {RoomType::Public, "Public"},
};

} // namespace

RoomType RoomType::fromInt(int value)
{
    if (const auto *entry = enum_name_table::find(kNames, value))
        return entry->value;
    // An unknown number is logged and replaced, not rejected: 7 becomes Private.
    qCritical() << "Unexpected value:" << value;
    return Private;
}

QString RoomType::name() const
{
    if (const auto *entry = enum_name_table::find(kNames, m_value))
        return QString::fromLatin1(entry->name);
    qCritical() << "Unexpected m_value:" << int(m_value);
    return QString::number(int(m_value));
}

const FlatSet<RoomType> &RoomType::all()
{
    static const FlatSet<RoomType> retVal(enum_name_table::values<RoomType>(kNames));
    return retVal;
}
