#pragma once

#include "EmoticonSearchResult.h"

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QTextFormat>

class Emoticon;
class QPaintDevice;
class QTextCharFormat;
class QTextCursor;
class QTextDocument;

namespace emoticons_impl {

class EmoticonUtilsImpl
{
public:
    // Object type of emoticon objects, also the id of their handler.
    static constexpr int EmoticonObjectType = QTextFormat::UserObject + 1;
    static constexpr int EmoticonPointerProperty = QTextFormat::UserProperty + 1;
    static constexpr int EmoticonTextProperty = QTextFormat::UserProperty + 2;

    static void prepareDocument(QTextDocument *document, QPaintDevice *paintDevice);
    static void insertTextEmoticon(QTextCursor cursor, const Emoticon *emoticon, const QString &text);
    static void substituteTextEmoticon(const QTextCursor &cursor, const Emoticon *emoticon);
    static void substituteAll(const QTextCursor &cursor);
    static void substituteSymbolicEmoticons(const QTextCursor &cursor);
    static void recoverSymbolicEmoticons(const QTextCursor &cursor);

    static QList<EmoticonSearchResult> findUnicodeEmoticons(const QTextCursor &cursor);
    static QList<EmoticonSearchResult> findSymbolicEmoticons(const QTextCursor &cursor);
    static QList<EmoticonSearchResult> findReplacedEmoticons(const QTextCursor &cursor);
    // Occurrences of the emoticon's Unicode text, looked up again by that text.
    static QList<EmoticonSearchResult> findUnicodeEmoticon(const QTextCursor &cursor, const Emoticon *emoticon);

    static QString extractRecoveredEmoticonsPlainText(const QTextCursor &cursor);
    static QString extractRecoveredSymbolicEmoticonsPlainText(const QTextCursor &cursor);

    static bool isEmoticonFormat(const QTextCharFormat &format);
    static QString extractEmoticonText(const QTextCharFormat &format);
    static const Emoticon *extractEmoticon(const QTextFormat &format);
    // An empty text becomes the first sign, or the Unicode text of an emoticon without signs.
    static void setEmoticonFormat(QTextCharFormat *format, const Emoticon *emoticon, QString text);

    static EmoticonSearchResult makeSearchResultFromText(const QTextCursor &cursor, bool bySign);
    static EmoticonSearchResult makeSearchResultFromObj(const QTextCursor &cursor);
    // The selection lies in one block, inside one run of one format that is not a link.
    static bool isConsistentPlainText(const QTextCursor &cursor);
    // One alternation of every sign; built on first use (GUI thread).
    static const QRegularExpression &symbolicEmoticonsRegExp();
    static int minSymbolicEmoticonLength() { return m_minSymbolicEmoticonLength; }

private:
    static QString extractPlainText(const QTextCursor &cursor, bool symbolic);

    static QRegularExpression m_symbolicEmoticonsRegExp;
    static int m_minSymbolicEmoticonLength;
};

} // namespace emoticons_impl
