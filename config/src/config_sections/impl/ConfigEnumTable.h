/*
 * Searches small constant tables that map enumeration values to names and possibly further
 * columns. The other look-ups build on find(), and differ in what they do when no row matches: log
 * and fall back, log and return the number as text, or fall back silently.
 */
#pragma once

#include <QDebug>
#include <QList>
#include <QString>

#include <cstddef>

// Look-ups over the constant row table of an enumeration class of the configuration
// sections; each row begins with the value and its name.
namespace config_enum_table {

// Takes the array by reference to deduce its length, so a plain pointer does not fit. With
// duplicate values the first row wins.
template <typename Row, std::size_t N>
const Row *find(const Row (&rows)[N], long long number)
{
    for (const Row &row : rows) {
        if (static_cast<long long>(row.value) == number)
            return &row;
    }
    return nullptr;
}

template <typename Result, typename Row, std::size_t N>
Result fromInt(const Row (&rows)[N], int number, decltype(Row::value) fallback, const char *unexpectedText)
{
    if (const Row *row = find(rows, number))
        return Result(row->value);
    qCritical() << unexpectedText << number;
    return Result(fallback);
}

template <typename Row, std::size_t N>
QString name(const Row (&rows)[N], decltype(Row::value) value)
{
    if (const Row *row = find(rows, static_cast<long long>(value)))
        return QString::fromLatin1(row->name);
    qCritical() << "Unexpected m_value:" << static_cast<int>(value);
    return QString::number(static_cast<int>(value));
}

// The fallback itself must have a row, since its look-up result is dereferenced unchecked.
template <typename Row, std::size_t N>
const Row &rowOrFallback(const Row (&rows)[N], decltype(Row::value) value, decltype(Row::value) fallback)
{
    if (const Row *row = find(rows, static_cast<long long>(value)))
        return *row;
    return *find(rows, static_cast<long long>(fallback));
}

// Keeps the order of the rows.
template <typename Result, typename Row, std::size_t N>
QList<Result> values(const Row (&rows)[N])
{
    QList<Result> result;
    for (const Row &row : rows)
        result.append(Result(row.value));
    return result;
}

} // namespace config_enum_table
