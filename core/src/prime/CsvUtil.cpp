/*
 * Converts between a list of strings and one comma-separated line. Writing quotes the items that
 * reading would otherwise split, change or refuse; reading scans the line once, with field,
 * started and quoted describing the current field.
 */
#include "prime/CsvUtil.h"

QString CsvUtil::toCsv(const QStringList &items)
{
    QString line;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QString &item = items.at(i);
        const bool quote = item.trimmed() != item || item.contains(QLatin1Char(','))
            || item.contains(QLatin1Char('"')) || item.contains(QLatin1Char('\r')) || item.contains(QLatin1Char('\n'));
        QString escaped = item;
        // Doubling needs no condition, since an item with a quote is also wrapped: a"b becomes
        // "a""b".
        escaped.replace(QStringLiteral("\""), QStringLiteral("\"\""));
        if (i > 0)
            line += QLatin1Char(',');
        if (quote)
            line += QLatin1Char('"') + escaped + QLatin1Char('"');
        else
            line += escaped;
    }
    return line;
}

bool CsvUtil::fromCsv(const QString &line, QStringList *items)
{
    QStringList result;
    QString field;
    // Separates white space before a field, which is dropped, from white space after its first
    // character, which is collected.
    bool started = false;
    bool quoted = false;
    const qsizetype n = line.size();

    auto beginField = [&] {
        field.clear();
        started = false;
        quoted = false;
    };

    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = line.at(i);
        if (quoted) {
            if (c != QLatin1Char('"')) {
                field += c;
                continue;
            }
            // A quote inside a quoted field: closing, or the first of a doubled quote.
            if (i == n - 1)
                break;
            qsizetype j = i + 1;
            while (j < n && line.at(j).isSpace())
                ++j;
            if (j == n) {
                i = n;
                break;
            }
            const QChar d = line.at(j);
            if (d == QLatin1Char('"')) {
                field += d;
                i = j;
            } else if (d == QLatin1Char(',')) {
                result << field;
                beginField();
                // i now stands on the comma and the loop steps past it, so it is not taken for a
                // second separator.
                i = j;
            } else {
                return false;
            }
            continue;
        }
        if (c.isSpace()) {
            if (started)
                field += c;
        } else if (c == QLatin1Char(',')) {
            result << field.trimmed();
            beginField();
        } else if (c == QLatin1Char('"')) {
            // A quote may only open a field, so ab"c is refused.
            if (started)
                return false;
            started = true;
            quoted = true;
        } else {
            field += c;
            started = true;
        }
    }
    // A closing comma adds an empty last field: "a," gives two items.
    if (!result.isEmpty() || !field.isEmpty())
        result << field;
    *items = result;
    return true;
}
