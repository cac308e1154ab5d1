/*
 * Edits text and its sorted list of emoticon formats in step. A change finds the affected entries
 * by binary search, drops those in a removed range, moves the later ones by the length difference
 * and then changes the text, so positions keep matching their characters. The static functions
 * carry such strings out of and into a document.
 */
#include "impl/StringWithEmoticons.h"

#include "impl/Utils.h"

#include <QTextCursor>

namespace text_message_editor_gui_impl {

qsizetype StringWithEmoticons::fmtLowerBound(qint64 pos) const
{
    return std::lower_bound(emoticons.cbegin(), emoticons.cend(), pos,
                            [](const EmoticonFmt &fmt, qint64 p) { return fmt.position < p; })
           - emoticons.cbegin();
}

void StringWithEmoticons::shiftFrom(qsizetype index, qint64 delta)
{
    for (qsizetype i = index; i < emoticons.size(); ++i)
        emoticons[i].position += delta;
}

qsizetype StringWithEmoticons::eraseRange(qint64 pos, qint64 n)
{
    const qsizetype first = fmtLowerBound(pos);
    const qsizetype last = fmtLowerBound(pos + n);
    emoticons.remove(first, last - first);
    return first;
}

void StringWithEmoticons::insert(qint64 pos, const StringWithEmoticons &s)
{
    if (s.text.isEmpty())
        return;
    qsizetype at = emoticons.size();
    // An entry exactly at pos counts as later text and moves behind the insertion; when appending
    // there is nothing to move.
    if (pos < text.size()) {
        at = fmtLowerBound(pos);
        shiftFrom(at, s.text.size());
    }
    for (const EmoticonFmt &fmt : s.emoticons)
        emoticons.insert(at++, EmoticonFmt{fmt.position + pos, fmt.format});
    text.insert(pos, s.text);
}

void StringWithEmoticons::remove(qint64 pos, qint64 n)
{
    if (n == 0)
        return;
    const qsizetype at = eraseRange(pos, n);
    shiftFrom(at, -n);
    text.remove(pos, n);
}

void StringWithEmoticons::replace(qint64 pos, qint64 n, const StringWithEmoticons &s)
{
    if (n == 0)
        return;
    if (s.text.isEmpty()) {
        remove(pos, n);
        return;
    }
    qsizetype at = eraseRange(pos, n);
    for (const EmoticonFmt &fmt : s.emoticons)
        emoticons.insert(at++, EmoticonFmt{fmt.position + pos, fmt.format});
    // The index is now past the inserted entries, which already have their final positions.
    // Replacing 1 character at 1 by "xyz" moves an entry from 2 to 2 + 3 - 1 = 4.
    shiftFrom(at, s.text.size() - n);
    text.replace(pos, n, s.text);
}

StringWithEmoticons StringWithEmoticons::mid(qint64 pos, qint64 n) const
{
    StringWithEmoticons result(text.mid(pos, n));
    // Positions in the result count from pos: mid(3, 4) turns an entry at 5 into one at 2.
    for (qsizetype i = fmtLowerBound(pos); i < emoticons.size() && emoticons.at(i).position < pos + n; ++i)
        result.emoticons.append(EmoticonFmt{emoticons.at(i).position - pos, emoticons.at(i).format});
    return result;
}

void StringWithEmoticons::clear()
{
    text.clear();
    emoticons.clear();
}

StringWithEmoticons StringWithEmoticons::fromEmoticon(const QTextCharFormat &format)
{
    StringWithEmoticons result{QString(QChar::ObjectReplacementCharacter)};
    result.emoticons.append(EmoticonFmt{0, format});
    return result;
}

StringWithEmoticons StringWithEmoticons::fromSelection(const QTextCursor &cursor)
{
    StringWithEmoticons result(cursor.selectedText());
    const int start = cursor.selectionStart();
    QTextCursor probe(cursor.document());
    for (qsizetype a = result.text.indexOf(QChar::ObjectReplacementCharacter); a >= 0;
         a = result.text.indexOf(QChar::ObjectReplacementCharacter, a + 1)) {
        // charFormat describes the character before the cursor, hence the + 1: with a selection
        // from 4 and an object at index 2, the probe goes to 7.
        probe.setPosition(start + int(a) + 1);
        result.emoticons.append(EmoticonFmt{a, probe.charFormat()});
    }
    return result;
}

void StringWithEmoticons::insertStringInDocument(const QTextCursor &cursor, const StringWithEmoticons &s)
{
    // Read before insertText, which removes the selection and moves the cursor.
    const int start = cursor.selectionStart();
    QTextCursor copy(cursor);
    copy.insertText(s.text);
    for (const EmoticonFmt &fmt : s.emoticons) {
        Utils::select(&copy, start + int(fmt.position), start + int(fmt.position) + 1);
        copy.setCharFormat(fmt.format);
    }
}

} // namespace text_message_editor_gui_impl
