#pragma once

#include <QList>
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

// Look-ups over a constant name table; every enumeration class of the entity library
// keeps one such table and drives fromInt, name and all from it.
namespace enum_name_table {

template <typename Value, std::size_t N>
constexpr const EnumNameEntry<Value> *find(const EnumNameEntry<Value> (&table)[N], long long number)
{
    for (const EnumNameEntry<Value> &entry : table) {
        if (static_cast<long long>(entry.value) == number)
            return &entry;
    }
    return nullptr;
}

// The values of the table in table order, as Result (the enumeration class).
template <typename Result, typename Value, std::size_t N>
QList<Result> values(const EnumNameEntry<Value> (&table)[N])
{
    QList<Result> result;
    result.reserve(qsizetype(N));
    for (const EnumNameEntry<Value> &entry : table)
        result.append(Result(entry.value));
    return result;
}

} // namespace enum_name_table
