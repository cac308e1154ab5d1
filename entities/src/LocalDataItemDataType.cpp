/*
 * Translates the type numbers of local data items to names and back through the table kNames.
 * Unknown numbers are logged and leave the type Undefined or, in the bool overload, the caller's
 * object as it was.
 */
#include "LocalDataItemDataType.h"

#include "EnumNameTable.h"

#include "prime/StringUtil.h"

#include <QDebug>

namespace {

constexpr EnumNameEntry<LocalDataItemDataType::Value> kNames[] = {
    {LocalDataItemDataType::Undefined, "Undefined"},
    {LocalDataItemDataType::TextMessagesReadTimestamps, "TextMessagesReadTimestamps"},
    {LocalDataItemDataType::StorageCache, "StorageCache"},
};

} // namespace

LocalDataItemDataType LocalDataItemDataType::fromInt(int value)
{
    LocalDataItemDataType result;
    // The returned bool can be ignored: on failure result still holds its default, Undefined.
    fromInt(value, &result);
    return result;
}

bool LocalDataItemDataType::fromInt(int value, LocalDataItemDataType *dataType)
{
    const auto *entry = enum_name_table::find(kNames, value);
    if (!entry) {
        qCritical() << "Unexpected value:" << value;
        return false;
    }
    *dataType = entry->value;
    return true;
}

QString LocalDataItemDataType::name() const
{
    if (const auto *entry = enum_name_table::find(kNames, m_value))
        return QString::fromLatin1(entry->name);
    qCritical() << "Unexpected m_value:" << int(m_value);
    return QString::number(int(m_value));
}

// Derived from name() and not translated, so a new type needs no display text of its own.
QString LocalDataItemDataType::displayName() const
{
    return StringUtil::splitCamelCase(name()).join(QLatin1Char(' '));
}

// Built from kNames on the first call, so a new enumerator must get a row there to show up.
const FlatSet<LocalDataItemDataType> &LocalDataItemDataType::all()
{
    static const FlatSet<LocalDataItemDataType> retVal(enum_name_table::values<LocalDataItemDataType>(kNames));
    return retVal;
}
