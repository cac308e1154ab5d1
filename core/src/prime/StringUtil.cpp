/*
 * Stateless text helpers: name splitting, trimming, hashing, line handling, simple HTML decoding,
 * resource loading and edit distances. The public trim and list functions are thin wrappers that
 * pass a predicate or a mapping to the templates at the top. The two distance functions fill
 * dynamic programming tables; the substring variant also keeps the chosen step in each cell, so
 * that it can walk back to where the match begins.
 */
#include "prime/StringUtil.h"

#include <QDebug>
#include <QLocale>
#include <QRegularExpression>
#include <QResource>

#include <algorithm>
#include <vector>

namespace {

// On success the list has at least two parts, which lets the callers index from the end without a
// check. Empty parts are dropped, so "::Foo::run" gives Foo and run.
QStringList splitMethodName(const QString &fullMethodName, bool *ok)
{
    *ok = false;
    if (fullMethodName.isEmpty()) {
        qCritical() << "fullMethodName is empty";
        return {};
    }
    QStringList parts = fullMethodName.split(QStringLiteral("::"), Qt::SkipEmptyParts);
    if (parts.size() < 2) {
        qCritical() << "Wrong fullMethodName:" << fullMethodName;
        return {};
    }
    *ok = true;
    return parts;
}

template <typename IsRemovable>
QString trimLeftBy(const QString &text, IsRemovable isRemovable)
{
    qsizetype i = 0;
    while (i < text.size() && isRemovable(text.at(i)))
        ++i;
    // When every unit was removable the result is a null string, not merely an empty one.
    return i == text.size() ? QString() : text.mid(i);
}

template <typename IsRemovable>
QString trimRightBy(const QString &text, IsRemovable isRemovable)
{
    qsizetype n = text.size();
    // Testing n > 0 first keeps at(n - 1) in range when the whole text is removable.
    while (n > 0 && isRemovable(text.at(n - 1)))
        --n;
    return n == 0 ? QString() : text.left(n);
}

// Applies f to each string and keeps order and count, so result index i belongs to input index i.
template <typename F>
QStringList mapAll(const QStringList &list, F f)
{
    QStringList result;
    result.reserve(list.size());
    for (const QString &s : list)
        result << f(s);
    return result;
}

} // namespace

QString StringUtil::shortClassNameFromFullMethodName(const QString &fullMethodName)
{
    bool ok;
    const QStringList parts = splitMethodName(fullMethodName, &ok);
    // The last part is the method, the one before it the class: "ns::Foo::run" gives Foo.
    return ok ? parts.at(parts.size() - 2) : QString();
}

QString StringUtil::fullClassNameFromFullMethodName(const QString &fullMethodName)
{
    bool ok;
    QStringList parts = splitMethodName(fullMethodName, &ok);
    if (!ok)
        return QString();
    parts.removeLast();
    return parts.join(QStringLiteral("::"));
}

QString StringUtil::trimmedLeft(const QString &text)
{
    return trimLeftBy(text, [](QChar c) { return c.isSpace(); });
}

QString StringUtil::trimmedRight(const QString &text)
{
    return trimRightBy(text, [](QChar c) { return c.isSpace(); });
}

QString StringUtil::trimmedLeft(const QString &text, const QString &chars)
{
    // With an empty set nothing is removable and the text comes back unchanged.
    return trimLeftBy(text, [&chars](QChar c) { return chars.contains(c); });
}

QString StringUtil::trimmedRight(const QString &text, const QString &chars)
{
    return trimRightBy(text, [&chars](QChar c) { return chars.contains(c); });
}

QString StringUtil::trimmed(const QString &text, const QString &chars)
{
    return trimmedRight(trimmedLeft(text, chars), chars);
}

bool StringUtil::contains(const QString &text, ushort unit)
{
    return text.contains(QChar(unit));
}

bool StringUtil::containsAnyOfChars(const QString &text, const QString &chars)
{
    // An empty set of characters gives false, whatever the text.
    return std::any_of(chars.cbegin(), chars.cend(), [&text](QChar c) { return text.contains(c); });
}

bool StringUtil::equalsCaseInsensitive(const QString &a, const QString &b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

int StringUtil::hashCode(const QString &text)
{
    // The sum is unsigned because signed overflow would be undefined. "ab" gives 97 * 31 + 98 =
    // 3105. The final cast keeps the bits, so long texts can give a negative hash.
    quint32 h = 0;
    for (QChar c : text)
        h = h * 31u + c.unicode();
    return static_cast<int>(h);
}

qint64 StringUtil::int64HashCode(const QString &text)
{
    // Same recurrence in 64 bits; its low 32 bits equal those of hashCode for the same text.
    quint64 h = 0;
    for (QChar c : text)
        h = h * 31u + c.unicode();
    return static_cast<qint64>(h);
}

QStringList StringUtil::splitTextToLines(const QString &text)
{
    QString t = text;
    // The pair must go first. With the single '\r' replaced before it, "a\r\nb" would become three
    // lines with an empty one in the middle.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Empty lines are kept, so an empty text gives one empty line and a final line break adds one
    // at the end.
    return t.split(QLatin1Char('\n'), Qt::KeepEmptyParts);
}

QStringList StringUtil::splitTextToTrimmedNonBlankLines(const QString &text)
{
    QString t = text;
    // "\r\n" becomes two breaks here, which does no harm since the blank line between them is
    // dropped below.
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList result;
    for (const QString &part : t.split(QLatin1Char('\n'))) {
        const QString line = part.trimmed();
        if (!line.isEmpty())
            result << line;
    }
    return result;
}

QString StringUtil::joinLinesToText(const QStringList &lines)
{
    return lines.join(QLatin1Char('\n'));
}

QStringList StringUtil::toUpperAll(const QStringList &list)
{
    return mapAll(list, [](const QString &s) { return s.toUpper(); });
}

QStringList StringUtil::toLowerAll(const QStringList &list)
{
    return mapAll(list, [](const QString &s) { return s.toLower(); });
}

QStringList StringUtil::trimmedAll(const QStringList &list)
{
    return mapAll(list, [](const QString &s) { return s.trimmed(); });
}

QStringList StringUtil::trimmedLeftAll(const QStringList &list)
{
    return mapAll(list, [](const QString &s) { return trimmedLeft(s); });
}

QStringList StringUtil::trimmedRightAll(const QStringList &list)
{
    return mapAll(list, [](const QString &s) { return trimmedRight(s); });
}

QStringList StringUtil::removeEmptyStrings(const QStringList &list)
{
    QStringList result;
    for (const QString &s : list) {
        if (!s.isEmpty())
            result << s;
    }
    return result;
}

QString StringUtil::fromHtmlEscaped(const QString &text)
{
    QString t = text;
    t.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    t.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    t.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    // Becomes an ordinary blank, not the no-break space U+00A0.
    t.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    // Last, so that an escaped entity ("&amp;lt;") is decoded only once.
    t.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return t;
}

QString StringUtil::htmlToPlainText(const QString &text)
{
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    static const QRegularExpression space(QStringLiteral("\\s+"));
    QString t = text;
    // Tags go before the white space pass, so that the blanks they leave are merged as well:
    // "<p>a</p><p>b</p>" gives " a b ". The outer blanks stay, and entities are not decoded here.
    t.replace(tag, QStringLiteral(" "));
    t.replace(space, QStringLiteral(" "));
    return t;
}

bool StringUtil::loadFromResource(const QString &resourcePathName, QString *text)
{
    // The locale lets Qt pick a translated variant of the resource when there is one. A null text
    // pointer makes the call a mere test that the resource exists.
    QResource resource(resourcePathName, QLocale());
    if (!resource.isValid()) {
        qCritical() << "Cannot load QString by resourcePathName=" << resourcePathName;
        return false;
    }
    // Any algorithm rcc compressed with (zstd is its default where Qt has it).
    if (text)
        *text = QString::fromUtf8(resource.uncompressedData());
    return true;
}

QString StringUtil::reversed(const QString &text)
{
    QString result = text;
    std::reverse(result.begin(), result.end());
    return result;
}

QStringList StringUtil::splitCamelCase(const QString &word)
{
    QStringList result;
    if (word.isEmpty())
        return result;
    qsizetype start = 0;
    for (qsizetype i = 1; i < word.size(); ++i) {
        // A new word starts only at a capital right after a lower-case letter. In "abcDe" that is
        // i = 3, giving "abc" and leaving "De" for the line after the loop. A digit before the
        // capital does not split.
        if (word.at(i).isUpper() && word.at(i - 1).isLower()) {
            result << word.mid(start, i - start);
            start = i;
        }
    }
    result << word.mid(start);
    return result;
}

// Works row by row over b, keeping three rows of a.size() + 1 cells instead of the whole table.
// Cell i of a row is the distance between the first i units of a and the part of b read so far.
int StringUtil::damerauLevenshteinDistance(const QString &a, const QString &b)
{
    if (a.isEmpty())
        return int(b.size());
    if (b.isEmpty())
        return int(a.size());
    const qsizetype n = a.size();
    std::vector<int> beforePrevious(n + 1), previous(n + 1), current(n + 1);
    // Row for an empty b: i units of a must be deleted.
    for (qsizetype i = 0; i <= n; ++i)
        previous[i] = int(i);
    for (qsizetype j = 0; j < b.size(); ++j) {
        current[0] = int(j + 1);
        for (qsizetype i = 0; i < n; ++i) {
            const int cost = a.at(i) == b.at(j) ? 0 : 1;
            int v = std::min({previous[i + 1] + 1, current[i] + 1, previous[i] + cost});
            // Two swapped neighbours count as one edit: for "ab" and "ba" this takes
            // beforePrevious[0] + 1 = 1, where the three plain steps give 2. The test on j also
            // keeps beforePrevious from being read before it holds a row.
            if (i >= 1 && j >= 1 && a.at(i) == b.at(j - 1) && a.at(i - 1) == b.at(j))
                v = std::min(v, beforePrevious[i - 1] + cost);
            current[i + 1] = v;
        }
        // Rotates the rows: previous moves to beforePrevious, current to previous, and the oldest
        // buffer becomes current, to be overwritten in the next round.
        std::swap(beforePrevious, previous);
        std::swap(previous, current);
    }
    // The last finished row was swapped into previous.
    return previous[n];
}

int StringUtil::damerauLevenshteinDistanceSubstringMatch(const QString &text, const QString &pattern,
                                                         QString *matchedText, int *startIndex,
                                                         int maxDistance)
{
    // The outputs are reset first, so each early return leaves an empty match and index -1.
    if (matchedText)
        matchedText->clear();
    if (startIndex)
        *startIndex = -1;
    if (text.isEmpty())
        return int(pattern.size());
    if (pattern.isEmpty())
        return int(text.size());

    // op names the step that gave the value: 0 from the left (extra text unit), 1 from above
    // (pattern unit left out), 2 diagonal (match or replacement), 3 two swapped neighbours.
    struct Cell
    {
        quint16 value = 0;
        quint16 op = 4; // never filled
    };
    const qsizetype rows = pattern.size() + 1;
    const qsizetype cols = text.size() + 1;
    std::vector<Cell> table(size_t(rows) * size_t(cols));
    auto cell = [&](qsizetype k, qsizetype c) -> Cell & { return table[size_t(k) * size_t(cols) + size_t(c)]; };
    // Only column 0 counts up. Row 0 stays at zero, so skipping text before the match costs
    // nothing and a match can begin at any column.
    for (qsizetype k = 1; k < rows; ++k)
        cell(k, 0).value = quint16(k);

    for (qsizetype k = 1; k < rows; ++k) {
        const QChar p = pattern.at(k - 1);
        for (qsizetype c = 1; c < cols; ++c) {
            const QChar t = text.at(c - 1);
            const int cost = t == p ? 0 : 1;
            int candidates[4];
            candidates[0] = cell(k, c - 1).value + 1;
            candidates[1] = cell(k - 1, c).value + 1;
            candidates[2] = cell(k - 1, c - 1).value + cost;
            if (c >= 2 && k >= 2 && t == pattern.at(k - 2) && text.at(c - 2) == p)
                candidates[3] = cell(k - 2, c - 2).value + cost;
            else
                candidates[3] = int(k);
            int best = 0;
            // The strict comparison gives ties to the lowest op. The filler k in candidates[3]
            // therefore never wins: the cell above is at most k - 1, so candidates[1] is at most
            // k.
            for (int op = 1; op < 4; ++op) {
                if (candidates[op] < candidates[best])
                    best = op;
            }
            cell(k, c) = Cell{quint16(candidates[best]), quint16(best)};
        }
    }

    const qsizetype last = rows - 1;
    // The end of the match is free too: the least value in the last row wins, the leftmost one on
    // a tie.
    qsizetype bestCol = 1;
    for (qsizetype c = 2; c < cols; ++c) {
        if (cell(last, c).value < cell(last, bestCol).value)
            bestCol = c;
    }
    const int distance = cell(last, bestCol).value;
    const qsizetype endIndex = bestCol - 1;
    // Too far off: the distance is still returned, but the outputs keep their reset values.
    if (distance > std::min<qsizetype>(pattern.size(), maxDistance))
        return distance;

    qsizetype start;
    if (pattern.size() == 1) {
        start = endIndex;
    } else {
        // Follows the stored steps back to the first pattern row, whose column gives the start.
        // For "abc" in "xabcx" the walk goes from (3, 4) over (2, 3) to (1, 2), so start is 1 and
        // the end index 3.
        qsizetype k = last;
        qsizetype c = bestCol;
        while (k > 1) {
            switch (cell(k, c).op) {
            case 0: --c; break;
            case 1: --k; break;
            case 2: --k; --c; break;
            case 3: k -= 2; c -= 2; break;
            default:
                qCritical() << "Something went wrong";
                return distance;
            }
        }
        start = c - 1;
    }

    const qsizetype from = std::max<qsizetype>(start, 0);
    if (matchedText)
        *matchedText = text.mid(from, endIndex - from + 1);
    if (startIndex)
        *startIndex = int(start);
    return distance;
}
