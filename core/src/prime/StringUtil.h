#pragma once

#include <QString>
#include <QStringList>

// Static helpers over QString and QStringList. All work on UTF-16 code units.
class StringUtil
{
public:
    StringUtil() = delete;

    // Class names from a full signature (Q_FUNC_INFO), split at "::".
    // "virtual QString ns::Foo::toString() const" -> "Foo"; for a class outside any
    // namespace the return type stays in front: "QString Foo".
    static QString shortClassNameFromFullMethodName(const QString &fullMethodName);
    // Everything before the last "::" part: "virtual QString ns::Foo".
    static QString fullClassNameFromFullMethodName(const QString &fullMethodName);

    // White space as QChar::isSpace tells it; a text of white space only gives a null string.
    static QString trimmedLeft(const QString &text);
    static QString trimmedRight(const QString &text);
    // The same with the caller's set of removable units.
    static QString trimmedLeft(const QString &text, const QString &chars);
    static QString trimmedRight(const QString &text, const QString &chars);
    static QString trimmed(const QString &text, const QString &chars);

    static bool contains(const QString &text, ushort unit);
    static bool containsAnyOfChars(const QString &text, const QString &chars);
    static bool equalsCaseInsensitive(const QString &a, const QString &b);

    // h = h * 31 + unit, wrapping.
    static int hashCode(const QString &text);
    static qint64 int64HashCode(const QString &text);

    static QStringList splitTextToLines(const QString &text);
    static QStringList splitTextToTrimmedNonBlankLines(const QString &text);
    static QString joinLinesToText(const QStringList &lines);

    static QStringList toUpperAll(const QStringList &list);
    static QStringList toLowerAll(const QStringList &list);
    static QStringList trimmedAll(const QStringList &list);
    static QStringList trimmedLeftAll(const QStringList &list);
    static QStringList trimmedRightAll(const QStringList &list);
    static QStringList removeEmptyStrings(const QStringList &list);

    // Decodes &lt; &gt; &quot; &nbsp; and, last, &amp;.
    static QString fromHtmlEscaped(const QString &text);
    // Tags become blanks, runs of white space one blank.
    static QString htmlToPlainText(const QString &text);

    static bool loadFromResource(const QString &resourcePathName, QString *text);

    static QString reversed(const QString &text);
    // "fooBarBaz" -> foo, Bar, Baz; "getXMLParser" -> get, XMLParser.
    static QStringList splitCamelCase(const QString &word);

    // Optimal-string-alignment distance.
    static int damerauLevenshteinDistance(const QString &a, const QString &b);
    // Least distance between the pattern and any substring of the text; reports the
    // substring and its start index when the distance is within
    // min(pattern length, maxDistance). Either out pointer may be null.
    static int damerauLevenshteinDistanceSubstringMatch(const QString &text, const QString &pattern,
                                                        QString *matchedText, int *startIndex,
                                                        int maxDistance);
};
