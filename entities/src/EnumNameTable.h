#pragma once

#include "internationalization/Tr.h"

#include <QList>
#include <QMap>
#include <QString>

#include <cstddef>
#include <iterator>

// One row of the name table of an enumeration class: the value and its name.
template <typename Value>
struct EnumNameEntry
{
    Value value;
    const char *name;
};

// A name table row that also holds the value's display names (UTF-8), one a column of the
// class's display-language list; a null text, or a language without a column, shows the English text.
template <typename Value, std::size_t Languages>
struct EnumDisplayNameEntry
{
    Value value;
    const char *name;
    const char *displayNames[Languages];
};

// Look-ups over a constant name table; every enumeration class of the entity library
// keeps one such table and drives fromInt, name, displayName and all from it.
namespace enum_name_table {

template <typename Entry, std::size_t N>
constexpr const Entry *find(const Entry (&table)[N], long long number)
{
    for (const Entry &entry : table) {
        if (static_cast<long long>(entry.value) == number)
            return &entry;
    }
    return nullptr;
}

// The values of the table in table order, as Result (the enumeration class).
template <typename Result, typename Entry, std::size_t N>
QList<Result> values(const Entry (&table)[N])
{
    QList<Result> result;
    result.reserve(qsizetype(N));
    for (const Entry &entry : table)
        result.append(Result(entry.value));
    return result;
}

// The row's display name in the display language; languages names the row's columns.
template <typename Value, std::size_t Languages>
QString displayName(const EnumDisplayNameEntry<Value, Languages> &entry,
                    const Tr::LanguageId (&languages)[Languages])
{
    QMap<Tr::LanguageId, QString> texts;
    for (std::size_t i = 0; i < Languages; ++i)
        texts.insert(languages[i], QString::fromUtf8(entry.displayNames[i]));
    return Tr(texts).text();
}

} // namespace enum_name_table
