/*
 * Converts layout schemes between number, name and set, all driven by one table.
 */
#include "UiSchemeType.h"

#include "EnumNameTable.h"

#include <QDebug>

namespace {

// An enumerator without a row here is missing from all(), and both fromInt() and name() treat it
// as unexpected.
constexpr EnumNameEntry<UiSchemeType::Value> kNames[] = {
    {UiSchemeType::Single, "Single"},
    {UiSchemeType::Split, "Split"},
    {UiSchemeType::Carousel, "Carousel"},
};

} // namespace

UiSchemeType UiSchemeType::fromInt(int value)
{
    if (const auto *entry = enum_name_table::find(kNames, value))
        return entry->value;
    qCritical() << "Unexpected value:" << value;
    return Single;
}

QString UiSchemeType::name() const
{
    if (const auto *entry = enum_name_table::find(kNames, m_value))
        return QString::fromLatin1(entry->name);
    qCritical() << "Unexpected m_value:" << int(m_value);
    // An unlisted value still gives readable text: 7 becomes "7" after the log entry.
    return QString::number(int(m_value));
}

const FlatSet<UiSchemeType> &UiSchemeType::all()
{
    static const FlatSet<UiSchemeType> retVal(enum_name_table::values<UiSchemeType>(kNames));
    return retVal;
}
