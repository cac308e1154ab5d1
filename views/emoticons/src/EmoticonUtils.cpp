/*
 * Forwards the public emoticon operations on rich text to EmoticonUtilsImpl, which does the work.
 * The overloads that take a document first turn it into a cursor selecting the whole text, so both
 * forms run the same code.
 */
#include "EmoticonUtils.h"

#include "impl/EmoticonUtilsImpl.h"

#include <QTextCursor>
#include <QTextDocument>

using emoticons_impl::EmoticonUtilsImpl;

namespace {

// Makes a new cursor, so selecting everything here leaves the cursor and selection of an editor
// showing the document unchanged.
QTextCursor wholeDocument(QTextDocument *document)
{
    QTextCursor cursor(document);
    cursor.select(QTextCursor::Document);
    return cursor;
}

} // namespace

// Qt keeps object handlers in the document's layout, so this must run before emoticon objects can
// be laid out and drawn, and again if the document gets another layout.
void EmoticonUtils::prepareDocument(QTextDocument *document, QPaintDevice *paintDevice)
{
    EmoticonUtilsImpl::prepareDocument(document, paintDevice);
}

void EmoticonUtils::insertTextEmoticon(const QTextCursor &cursor, const Emoticon *emoticon)
{
    EmoticonUtilsImpl::insertTextEmoticon(cursor, emoticon, QString());
}

void EmoticonUtils::substituteTextEmoticon(const QTextCursor &cursor, const Emoticon *emoticon)
{
    EmoticonUtilsImpl::substituteTextEmoticon(cursor, emoticon);
}

void EmoticonUtils::substituteTextEmoticon(QTextDocument *document, const Emoticon *emoticon)
{
    EmoticonUtilsImpl::substituteTextEmoticon(wholeDocument(document), emoticon);
}

void EmoticonUtils::substituteAll(const QTextCursor &cursor)
{
    EmoticonUtilsImpl::substituteAll(cursor);
}

void EmoticonUtils::substituteAll(QTextDocument *document)
{
    EmoticonUtilsImpl::substituteAll(wholeDocument(document));
}

void EmoticonUtils::substituteSymbolicEmoticons(const QTextCursor &cursor)
{
    EmoticonUtilsImpl::substituteSymbolicEmoticons(cursor);
}

void EmoticonUtils::substituteSymbolicEmoticons(QTextDocument *document)
{
    EmoticonUtilsImpl::substituteSymbolicEmoticons(wholeDocument(document));
}

// There is no overload for a document: to recover a whole one, pass a cursor that selects all of
// it.
void EmoticonUtils::recoverSymbolicEmoticons(const QTextCursor &cursor)
{
    EmoticonUtilsImpl::recoverSymbolicEmoticons(cursor);
}

QList<EmoticonSearchResult> EmoticonUtils::findUnicodeEmoticons(const QTextCursor &cursor)
{
    return EmoticonUtilsImpl::findUnicodeEmoticons(cursor);
}

QList<EmoticonSearchResult> EmoticonUtils::findSymbolicEmoticons(const QTextCursor &cursor)
{
    return EmoticonUtilsImpl::findSymbolicEmoticons(cursor);
}

QList<EmoticonSearchResult> EmoticonUtils::findReplacedEmoticons(const QTextCursor &cursor)
{
    return EmoticonUtilsImpl::findReplacedEmoticons(cursor);
}

QString EmoticonUtils::extractRecoveredEmoticonsPlainText(const QTextCursor &cursor)
{
    return EmoticonUtilsImpl::extractRecoveredEmoticonsPlainText(cursor);
}

// For an object that stands for the smiley ":)" this gives ":)", while
// extractRecoveredEmoticonsPlainText() gives the emoji character.
QString EmoticonUtils::extractRecoveredSymbolicEmoticonsPlainText(const QTextCursor &cursor)
{
    return EmoticonUtilsImpl::extractRecoveredSymbolicEmoticonsPlainText(cursor);
}

bool EmoticonUtils::isEmoticonFormat(const QTextCharFormat &format)
{
    return EmoticonUtilsImpl::isEmoticonFormat(format);
}

QString EmoticonUtils::extractEmoticonText(const QTextCharFormat &format)
{
    return EmoticonUtilsImpl::extractEmoticonText(format);
}
