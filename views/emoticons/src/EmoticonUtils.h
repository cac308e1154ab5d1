#pragma once

#include "EmoticonSearchResult.h"

#include <QList>
#include <QString>

class Emoticon;
class QPaintDevice;
class QTextCharFormat;
class QTextCursor;
class QTextDocument;

// Emoticon objects inside rich-text documents: one U+FFFC character whose format points
// at the emoticon and keeps the text it stands for. Operations on a document work on its
// whole text; operations on a cursor on its selection. GUI thread only.
class EmoticonUtils
{
public:
    // Sets the layout's paint device and registers the object handler.
    static void prepareDocument(QTextDocument *document, QPaintDevice *paintDevice);
    // Replaces the cursor's selection by an object standing for the emoticon's first sign,
    // or for its Unicode text when it has no signs.
    static void insertTextEmoticon(const QTextCursor &cursor, const Emoticon *emoticon);

    static void substituteTextEmoticon(const QTextCursor &cursor, const Emoticon *emoticon);
    static void substituteTextEmoticon(QTextDocument *document, const Emoticon *emoticon);
    // Every emoji of the set, as one undo step.
    static void substituteAll(const QTextCursor &cursor);
    static void substituteAll(QTextDocument *document);
    // Every text smiley in plain, unlinked text.
    static void substituteSymbolicEmoticons(const QTextCursor &cursor);
    static void substituteSymbolicEmoticons(QTextDocument *document);
    // Every emoticon object back to its emoticon text.
    static void recoverSymbolicEmoticons(const QTextCursor &cursor);

    static QList<EmoticonSearchResult> findUnicodeEmoticons(const QTextCursor &cursor);
    static QList<EmoticonSearchResult> findSymbolicEmoticons(const QTextCursor &cursor);
    static QList<EmoticonSearchResult> findReplacedEmoticons(const QTextCursor &cursor);

    // The selected text with each object replaced by its emoticon's Unicode text.
    static QString extractRecoveredEmoticonsPlainText(const QTextCursor &cursor);
    // The selected text with each object replaced by its emoticon text.
    static QString extractRecoveredSymbolicEmoticonsPlainText(const QTextCursor &cursor);

    static bool isEmoticonFormat(const QTextCharFormat &format);
    static QString extractEmoticonText(const QTextCharFormat &format);
};
