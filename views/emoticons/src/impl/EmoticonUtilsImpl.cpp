/*
 * Converts emoticons in a text document between plain text, either Unicode or signs, and inline
 * objects, and finds or extracts them. An object is one object replacement character whose format
 * carries the emoticon's address and the text it stands for; setEmoticonFormat() writes these
 * properties and the extract methods read them. The substitute and recover methods edit the
 * document inside one edit block, while the find and extractPlainText() methods leave it
 * unchanged. prepareDocument() has to run on a document's layout before that layout can size and
 * paint the objects.
 */
#include "impl/EmoticonUtilsImpl.h"

#include "Emoticon.h"
#include "EmoticonList.h"
#include "impl/EmoticonSearchDictionary.h"
#include "impl/EmoticonTextObject.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <limits>

namespace emoticons_impl {

// An empty pattern means not built yet; symbolicEmoticonsRegExp() fills this and the minimum
// length together.
QRegularExpression EmoticonUtilsImpl::m_symbolicEmoticonsRegExp;
int EmoticonUtilsImpl::m_minSymbolicEmoticonLength = 1;

namespace {

const QString kObjectCharacter(QChar::ObjectReplacementCharacter);

QTextCursor cursorAt(QTextDocument *document, int position)
{
    QTextCursor cursor(document);
    cursor.setPosition(position);
    return cursor;
}

int selectionLength(const QTextCursor &cursor)
{
    return qAbs(cursor.position() - cursor.anchor());
}

} // namespace

void EmoticonUtilsImpl::prepareDocument(QTextDocument *document, QPaintDevice *paintDevice)
{
    QAbstractTextDocumentLayout *layout = document->documentLayout();
    // EmoticonTextObject::getPixelRatio() reads this device to choose the resolution of the
    // pictures.
    layout->setPaintDevice(paintDevice);
    // Handlers belong to the layout, so a document given another layout has to be prepared again.
    layout->registerHandler(EmoticonObjectType, EmoticonTextObject::instance());
}

void EmoticonUtilsImpl::insertTextEmoticon(QTextCursor cursor, const Emoticon *emoticon, const QString &text)
{
    // Starting from the format at the cursor keeps the font, from which the object's size is
    // computed.
    QTextCharFormat format = cursor.charFormat();
    setEmoticonFormat(&format, emoticon, text);
    // Replaces the cursor's selection, if it has one, with a single character.
    cursor.insertText(kObjectCharacter, format);
}

void EmoticonUtilsImpl::setEmoticonFormat(QTextCharFormat *format, const Emoticon *emoticon, QString text)
{
    if (text.isEmpty()) {
        const QStringList &signs = emoticon->signInfo().signs();
        // Without signs the emoji itself is the text, so recovering keeps it.
        text = signs.isEmpty() ? emoticon->unicodeText() : signs.first();
    }
    format->setObjectType(EmoticonObjectType);
    // The address is stored as a plain number and owns nothing, so the emoticon has to outlive the
    // formats that refer to it, including those in the undo history.
    format->setProperty(EmoticonPointerProperty, QVariant::fromValue(qlonglong(reinterpret_cast<quintptr>(emoticon))));
    format->setProperty(EmoticonTextProperty, text);
    format->setVerticalAlignment(QTextCharFormat::AlignBottom);
}

void EmoticonUtilsImpl::substituteTextEmoticon(const QTextCursor &cursor, const Emoticon *emoticon)
{
    if (!cursor.hasSelection())
        return;
    QTextDocument *document = cursor.document();
    QTextCursor a = cursorAt(document, cursor.selectionStart());
    // A live cursor rather than a number: it moves along as replacements shorten the text.
    // Replacing a two-unit emoji by one character moves the end from 6 to 5.
    QTextCursor b = cursorAt(document, cursor.selectionEnd());
    // Groups the replacements into one undo step.
    b.beginEditBlock();
    for (;;) {
        a = document->find(emoticon->unicodeText(), a);
        // find() returns a null cursor when nothing is left; a match that runs past the end of the
        // selection is not replaced.
        if (a.isNull() || a.selectionEnd() > b.position())
            break;
        insertTextEmoticon(a, emoticon, emoticon->unicodeText());
    }
    b.endEditBlock();
}

void EmoticonUtilsImpl::substituteAll(const QTextCursor &cursor)
{
    const QList<EmoticonSearchResult> results = findUnicodeEmoticons(cursor);
    if (results.isEmpty())
        return;
    QTextCursor editor(cursor.document());
    editor.beginEditBlock();
    // From the last to the first, so that earlier positions stay valid.
    for (auto it = results.crbegin(); it != results.crend(); ++it) {
        editor.setPosition(it->position);
        // Selects the emoticon's full text, which may be several UTF-16 units, so that the
        // insertion replaces it.
        editor.setPosition(it->position + int(it->text.size()), QTextCursor::KeepAnchor);
        insertTextEmoticon(editor, it->emoticon, it->text);
    }
    editor.endEditBlock();
}

const QRegularExpression &EmoticonUtilsImpl::symbolicEmoticonsRegExp()
{
    if (m_symbolicEmoticonsRegExp.pattern().isEmpty()) {
        // Without signs the minimum stays at the largest int, so the length checks in the callers
        // return before searching with an empty pattern.
        int minimum = std::numeric_limits<int>::max();
        QString pattern;
        // An alternation takes the first alternative that matches, so the order of this list
        // decides between signs that begin alike: with ":-" ahead of ":-)", the shorter one would
        // win.
        for (const Emoticon *emoticon : EmoticonList::instance()->emoticonsWithSigns()) {
            for (const QString &sign : emoticon->signInfo().signs()) {
                minimum = qMin(minimum, int(sign.size()));
                // Signs may contain characters with a meaning in regular expressions, such as the
                // bracket in ":)", so they are escaped.
                pattern += QRegularExpression::escape(sign) + QLatin1Char('|');
            }
        }
        // Drops the last separator, which would otherwise add an empty alternative that matches
        // everywhere.
        pattern.chop(1);
        m_minSymbolicEmoticonLength = minimum;
        m_symbolicEmoticonsRegExp.setPattern(pattern);
    }
    return m_symbolicEmoticonsRegExp;
}

bool EmoticonUtilsImpl::isConsistentPlainText(const QTextCursor &cursor)
{
    const QTextBlock block = cursor.document()->findBlock(cursor.selectionStart());
    // The selection has to lie within one block, because the format ranges below are relative to
    // that block.
    if (!block.isValid() || cursor.selectionEnd() > block.position() + block.length())
        return false;
    const int start = cursor.selectionStart() - block.position();
    const int end = cursor.selectionEnd() - block.position();
    // Accepts the selection only if a single format range covers it and is not a link. A ":)" with
    // a bold colon and a plain bracket spans two ranges and is refused.
    for (const QTextLayout::FormatRange &range : block.textFormats()) {
        if (range.start <= start && range.start + range.length >= end
            && !range.format.boolProperty(QTextFormat::IsAnchor)) {
            return true;
        }
    }
    return false;
}

void EmoticonUtilsImpl::substituteSymbolicEmoticons(const QTextCursor &cursor)
{
    // Fetched before the length check, because building the expression also sets
    // m_minSymbolicEmoticonLength.
    const QRegularExpression &expression = symbolicEmoticonsRegExp();
    if (selectionLength(cursor) < m_minSymbolicEmoticonLength)
        return;
    QTextDocument *document = cursor.document();
    QTextCursor a = cursorAt(document, cursor.selectionStart());
    QTextCursor b = cursorAt(document, cursor.selectionEnd());
    b.beginEditBlock();
    for (;;) {
        // Case matters, so that signs differing only in the case of a letter stay distinct.
        a = document->find(expression, a, QTextDocument::FindCaseSensitively);
        if (a.isNull() || a.selectionEnd() > b.position())
            break;
        // The cursor still selects the refused match, so the next find() continues behind it.
        if (!isConsistentPlainText(a))
            continue;
        // Stored with the object, so recovering gives back exactly the sign that was replaced.
        const QString sign = a.selectedText();
        if (const Emoticon *emoticon = EmoticonList::instance()->emoticonBySign(sign))
            insertTextEmoticon(a, emoticon, sign);
    }
    b.endEditBlock();
}

void EmoticonUtilsImpl::recoverSymbolicEmoticons(const QTextCursor &cursor)
{
    if (!cursor.hasSelection())
        return;
    QTextDocument *document = cursor.document();
    QTextCursor a = cursorAt(document, cursor.selectionStart());
    QTextCursor b = cursorAt(document, cursor.selectionEnd());
    b.beginEditBlock();
    for (;;) {
        a = document->find(kObjectCharacter, a);
        if (a.isNull() || a.selectionEnd() > b.position())
            break;
        // The match leaves the cursor behind the object, and charFormat() describes the character
        // before the cursor.
        const QTextCharFormat format = a.charFormat();
        // Other inline objects, such as images, use the same character and are left alone.
        if (!isEmoticonFormat(format))
            continue;
        const QString text = extractEmoticonText(format);
        if (text.isEmpty())
            qWarning() << "Missing emoticon symbolic text property";
        // Keeps the object's character format without its object type; an empty text
        // removes the object.
        a.insertText(text);
    }
    b.endEditBlock();
}

QList<EmoticonSearchResult> EmoticonUtilsImpl::findUnicodeEmoticons(const QTextCursor &cursor)
{
    QList<EmoticonSearchResult> results;
    if (!cursor.hasSelection())
        return results;
    const int start = cursor.selectionStart();
    // Selected text has one UTF-16 unit per document position, with block ends as separators, so
    // start plus an index is a document position.
    const QString text = cursor.selectedText();
    const EmoticonSearchDictionary &dictionary = EmoticonSearchDictionary::unicodeEmoticonsDictionary();
    QTextCursor scratch(cursor.document());
    qsizetype i = 0;
    while (i < text.size()) {
        const EmoticonSearchDictionary::Match match = dictionary.match(text, i);
        if (!match.emoticon) {
            ++i;
            continue;
        }
        // With start 10 and a two-unit emoji at i = 3, this selects 13 to 15, and the scan resumes
        // at i = 5.
        scratch.setPosition(start + int(i));
        scratch.setPosition(start + int(i + match.length), QTextCursor::KeepAnchor);
        EmoticonSearchResult result;
        result.emoticon = match.emoticon;
        result.position = start + int(i);
        result.text = match.emoticon->unicodeText();
        // Read with the cursor at the end of the match, so this is the format of its last
        // character.
        result.format = scratch.charFormat();
        setEmoticonFormat(&result.format, match.emoticon, result.text);
        results.append(result);
        // Skipping the matched units keeps results from overlapping.
        i += match.length;
    }
    return results;
}

QList<EmoticonSearchResult> EmoticonUtilsImpl::findSymbolicEmoticons(const QTextCursor &cursor)
{
    QList<EmoticonSearchResult> results;
    const QRegularExpression &expression = symbolicEmoticonsRegExp();
    if (selectionLength(cursor) < m_minSymbolicEmoticonLength)
        return results;
    QTextDocument *document = cursor.document();
    const int end = cursor.selectionEnd();
    QTextCursor a = cursorAt(document, cursor.selectionStart());
    for (;;) {
        a = document->find(expression, a, QTextDocument::FindCaseSensitively);
        // Nothing is edited here, so a fixed end position is enough.
        if (a.isNull() || a.selectionEnd() > end)
            break;
        if (isConsistentPlainText(a))
            results.append(makeSearchResultFromText(a, true));
    }
    return results;
}

QList<EmoticonSearchResult> EmoticonUtilsImpl::findReplacedEmoticons(const QTextCursor &cursor)
{
    QList<EmoticonSearchResult> results;
    if (!cursor.hasSelection())
        return results;
    const int start = cursor.selectionStart();
    const QString text = cursor.selectedText();
    QTextCursor scratch(cursor.document());
    for (qsizetype k = text.indexOf(kObjectCharacter); k >= 0; k = text.indexOf(kObjectCharacter, k + 1)) {
        // One past the object, because charFormat() looks at the character before the cursor. With
        // start 10 and k = 4 the cursor is at 15, and makeSearchResultFromObj() goes back to 14.
        scratch.setPosition(start + int(k) + 1);
        if (isEmoticonFormat(scratch.charFormat()))
            results.append(makeSearchResultFromObj(scratch));
    }
    return results;
}

QList<EmoticonSearchResult> EmoticonUtilsImpl::findUnicodeEmoticon(const QTextCursor &cursor, const Emoticon *emoticon)
{
    QList<EmoticonSearchResult> results;
    if (!cursor.hasSelection())
        return results;
    QTextDocument *document = cursor.document();
    const int end = cursor.selectionEnd();
    QTextCursor a = cursorAt(document, cursor.selectionStart());
    for (;;) {
        a = document->find(emoticon->unicodeText(), a);
        if (a.isNull() || a.selectionEnd() > end)
            break;
        results.append(makeSearchResultFromText(a, false));
    }
    return results;
}

EmoticonSearchResult EmoticonUtilsImpl::makeSearchResultFromText(const QTextCursor &cursor, bool bySign)
{
    EmoticonSearchResult result;
    result.position = cursor.selectionStart();
    result.text = cursor.selectedText();
    result.format = cursor.charFormat();
    const EmoticonList *list = EmoticonList::instance();
    // Looked up from the text found; without an entry the emoticon stays null and the format is
    // left as it was in the document.
    result.emoticon = bySign ? list->emoticonBySign(result.text) : list->emoticonByUnicodeCharacter(result.text);
    if (result.emoticon)
        setEmoticonFormat(&result.format, result.emoticon, result.text);
    return result;
}

EmoticonSearchResult EmoticonUtilsImpl::makeSearchResultFromObj(const QTextCursor &cursor)
{
    EmoticonSearchResult result;
    // Expects the cursor directly behind the object, as findReplacedEmoticons() places it.
    result.position = cursor.position() - 1;
    result.format = cursor.charFormat();
    result.emoticon = extractEmoticon(result.format);
    result.text = extractEmoticonText(result.format);
    return result;
}

QString EmoticonUtilsImpl::extractPlainText(const QTextCursor &cursor, bool symbolic)
{
    if (!cursor.hasSelection())
        return QString();
    const int start = cursor.selectionStart();
    QString text = cursor.selectedText();
    // One character replaces one, so indexes into the text still match document positions.
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    QString result;
    result.reserve(text.size());
    QTextCursor scratch(cursor.document());
    qsizetype from = 0;
    for (qsizetype k = text.indexOf(kObjectCharacter); k >= 0; k = text.indexOf(kObjectCharacter, k + 1)) {
        // Copies the text between the previous object and this one. For "a", an object and "b",
        // this adds "a", the object's text follows, and the tail "b" is added after the loop.
        result += QStringView(text).mid(from, k - from);
        from = k + 1;
        scratch.setPosition(start + int(k) + 1);
        const QTextCharFormat format = scratch.charFormat();
        // The start has already moved past the character, so an object that is not an emoticon is
        // left out of the result.
        if (!isEmoticonFormat(format))
            continue;
        // Symbolic output uses the text stored in the object, which may be a sign; otherwise the
        // emoticon's own Unicode text is used.
        if (symbolic) {
            result += extractEmoticonText(format);
        } else if (const Emoticon *emoticon = extractEmoticon(format)) {
            result += emoticon->unicodeText();
        }
    }
    result += QStringView(text).mid(from);
    return result;
}

QString EmoticonUtilsImpl::extractRecoveredEmoticonsPlainText(const QTextCursor &cursor)
{
    return extractPlainText(cursor, false);
}

QString EmoticonUtilsImpl::extractRecoveredSymbolicEmoticonsPlainText(const QTextCursor &cursor)
{
    return extractPlainText(cursor, true);
}

bool EmoticonUtilsImpl::isEmoticonFormat(const QTextCharFormat &format)
{
    return format.objectType() == EmoticonObjectType;
}

QString EmoticonUtilsImpl::extractEmoticonText(const QTextCharFormat &format)
{
    // A format without the property gives an empty string.
    return format.property(EmoticonTextProperty).toString();
}

const Emoticon *EmoticonUtilsImpl::extractEmoticon(const QTextFormat &format)
{
    const QVariant value = format.property(EmoticonPointerProperty);
    // A format without the property gives an invalid variant and therefore null.
    if (!value.isValid() || !value.canConvert<qlonglong>())
        return nullptr;
    bool ok = false;
    const qlonglong pointer = value.toLongLong(&ok);
    if (!ok)
        return nullptr;
    // Reverses the conversion in setEmoticonFormat(); the number is meaningful only within the
    // process that stored it.
    return reinterpret_cast<const Emoticon *>(quintptr(pointer));
}

} // namespace emoticons_impl
