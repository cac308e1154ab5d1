#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "prime/Scalars.h"

// One line of comma-separated values.
class CsvUtil
{
public:
    CsvUtil() = delete;

    // Quotes an item with white space at either end, a comma, a quote, CR or LF.
    static QString toCsv(const QStringList &items);
    // False for a malformed line; the list is then untouched.
    static bool fromCsv(const QString &line, QStringList *items);

    // Numbers in the given base, "," between them, no quoting. int and qint64.
    template <typename T>
    static QString toCsv(const QList<T> &values, int base)
    {
        QStringList parts;
        parts.reserve(values.size());
        for (T v : values)
            parts << QString::number(v, base);
        return parts.join(QLatin1Char(','));
    }

    // An empty line gives an empty list; an empty field or a non-number fails.
    template <typename T>
    static bool fromCsv(const QString &line, QList<T> *values, int base)
    {
        QStringList fields;
        if (!fromCsv(line, &fields))
            return false;
        QList<T> result;
        result.reserve(fields.size());
        for (const QString &field : fields) {
            T v;
            if (!Scalars::fromString(field, &v, base))
                return false;
            result << v;
        }
        *values = result;
        return true;
    }
};
