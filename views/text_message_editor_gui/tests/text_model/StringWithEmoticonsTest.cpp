/*
 * Checks how text with emoticons keeps its entries in step with its characters, and how a cursor
 * selection grows to the blanks around it. Both table tests on the string run an operation on a
 * copy or a constant and compare text and entries separately, because a right text can still carry
 * wrong positions. A further test sends such a string into a QTextDocument and reads it back,
 * which ties string positions to document positions. The helpers at the top build the expected
 * values, so a table row can be read as plain text with asterisks.
 */
#include "impl/StringWithEmoticons.h"
#include "impl/Utils.h"

#include <QColor>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

using text_message_editor_gui_impl::StringWithEmoticons;
using text_message_editor_gui_impl::Utils;

namespace {

// An emoticon takes exactly one character of the text, so entry positions and text indexes count
// alike.
const QChar O = QChar::ObjectReplacementCharacter;

// A format told apart by its colour, standing for one emoticon.
QTextCharFormat fmt(int tag)
{
    QTextCharFormat format;
    // The tag becomes the red channel, so it has to stay within 0 to 255; different tags give
    // formats that compare unequal.
    format.setForeground(QColor(tag, 0, 0));
    return format;
}

// Text written with '*' for U+FFFC; entries as (position, tag).
StringWithEmoticons make(QString text, const QList<std::pair<qint64, int>> &entries)
{
    // Each asterisk is swapped for one object character, so the positions in the literal stay
    // valid. A text for these tests can't contain a real asterisk.
    text.replace(QLatin1Char('*'), O);
    StringWithEmoticons s(text);
    // Entries are appended in the order given, and nothing checks that an object stands at the
    // position. List them in ascending order, as the edits are expected to leave them. An object
    // without an entry is allowed, and one case relies on it.
    for (const auto &[position, tag] : entries)
        s.emoticons.append({position, fmt(tag)});
    return s;
}

struct EditCase
{
    const char *name;
    StringWithEmoticons before;
    std::function<void(StringWithEmoticons &)> edit;
    StringWithEmoticons after;
};

TEST(StringWithEmoticonsTest, InsertRemoveReplaceMidAndTheirEdges)
{
    // a * b * c with emoticons 1 and 2.
    const StringWithEmoticons abc = make("a*b*c", {{1, 1}, {3, 2}});
    // Tag 9 occurs in no other string here, so a result shows which entry came from the inserted
    // text.
    const StringWithEmoticons xy = make("x*y", {{1, 9}});
    // Worked example: remove(1, 2) takes "*b" out of "a*b*c", so the entry at 1 goes and the one
    // at 3 moves to 1. Inserting "x*y" at 2 moves its own entry from 1 to 3 and the later one from
    // 3 to 6. An entry exactly at the insertion point moves too. Note that replace with a count of
    // 0 is expected to do nothing, even when it is given a text.
    const EditCase cases[] = {
        {"remove two at 1 drops one entry and shifts the next", abc, [](auto &s) { s.remove(1, 2); },
         make("a*c", {{1, 2}})},
        {"remove nothing", abc, [](auto &s) { s.remove(2, 0); }, abc},
        {"remove the tail", abc, [](auto &s) { s.remove(3, 2); }, make("a*b", {{1, 1}})},
        {"insert inside shifts later entries", abc, [&](auto &s) { s.insert(2, xy); },
         make("a*x*yb*c", {{1, 1}, {3, 9}, {6, 2}})},
        {"insert at the front", abc, [&](auto &s) { s.prepend(xy); }, make("x*ya*b*c", {{1, 9}, {4, 1}, {6, 2}})},
        {"insert at the end appends entries", abc, [&](auto &s) { s.append(xy); },
         make("a*b*cx*y", {{1, 1}, {3, 2}, {6, 9}})},
        {"insert before an emoticon shifts it", abc, [&](auto &s) { s.insert(3, xy); },
         make("a*bx*y*c", {{1, 1}, {4, 9}, {6, 2}})},
        {"insert an empty text", abc, [](auto &s) { s.insert(1, StringWithEmoticons()); }, abc},
        {"replace with nothing removed inserts nothing", abc, [&](auto &s) { s.replace(2, 0, xy); }, abc},
        {"replace with an empty text removes", abc, [](auto &s) { s.replace(1, 2, StringWithEmoticons()); },
         make("a*c", {{1, 2}})},
        {"replace an emoticon by text", abc, [](auto &s) { s.replace(1, 1, StringWithEmoticons(":-)")); },
         make("a:-)b*c", {{5, 2}})},
        {"replace text by an emoticon", make("a:-)b*c", {{5, 2}}),
         [](auto &s) { s.replace(1, 3, StringWithEmoticons::fromEmoticon(fmt(1))); }, abc},
        {"replace across both emoticons", abc, [&](auto &s) { s.replace(1, 3, xy); }, make("ax*yc", {{2, 9}})},
        {"a U+FFFC without an entry stays plain", make("a*b", {}), [](auto &s) { s.remove(0, 1); },
         make("*b", {})},
        {"clear", abc, [](auto &s) { s.clear(); }, StringWithEmoticons()},
    };
    for (const EditCase &c : cases) {
        // The edit works on a copy because the table is const.
        StringWithEmoticons s = c.before;
        c.edit(s);
        EXPECT_EQ(s.text, c.after.text) << c.name;
        EXPECT_EQ(s.emoticons, c.after.emoticons) << c.name;
    }
}

// The part must count its positions from its own start: mid(2, 2) of "a*b*c" is "b*", and the
// entry at 3 becomes 1. An entry before the range or at its end is left out.
TEST(StringWithEmoticonsTest, MidKeepsTheEntriesOfItsRange)
{
    const StringWithEmoticons abc = make("a*b*c", {{1, 1}, {3, 2}});
    const struct
    {
        qint64 pos;
        qint64 n;
        StringWithEmoticons expected;
    } cases[] = {
        {0, 5, abc},
        {1, 3, make("*b*", {{0, 1}, {2, 2}})},
        {2, 2, make("b*", {{1, 2}})},
        {3, 0, StringWithEmoticons()},
        {4, 1, make("c", {})},
    };
    for (const auto &c : cases) {
        const StringWithEmoticons part = abc.mid(c.pos, c.n);
        EXPECT_EQ(part.text, c.expected.text) << c.pos << "," << c.n;
        EXPECT_EQ(part.emoticons, c.expected.emoticons) << c.pos << "," << c.n;
    }
}

// The result is the index of the first entry at or after the position, not a position itself. Past
// the last emoticon it equals the number of entries, here 2, so it must be checked before it is
// used as an index.
TEST(StringWithEmoticonsTest, FmtLowerBound)
{
    const StringWithEmoticons abc = make("a*b*c", {{1, 1}, {3, 2}});
    EXPECT_EQ(abc.fmtLowerBound(0), 0);
    EXPECT_EQ(abc.fmtLowerBound(1), 0);
    EXPECT_EQ(abc.fmtLowerBound(2), 1);
    EXPECT_EQ(abc.fmtLowerBound(4), 2);
}

TEST(StringWithEmoticonsTest, SelectionsAndDocumentWritesKeepFormats)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("ab"));
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("cd"));

    // Without an object: no entries; a paragraph break is U+2029.
    Utils::select(&cursor, 1, 4);
    const StringWithEmoticons plain = StringWithEmoticons::fromSelection(cursor);
    EXPECT_EQ(plain.text, QStringLiteral("b") + QChar(QChar::ParagraphSeparator) + QStringLiteral("c"));
    EXPECT_TRUE(plain.emoticons.isEmpty());

    // Written into the document, entries become formatted objects again.
    Utils::select(&cursor, 1, 1);
    // The empty selection at 1 puts the three characters between "a" and "b", so string positions
    // 0 and 2 become document positions 1 and 3.
    StringWithEmoticons::insertStringInDocument(cursor, make("*x*", {{0, 7}, {2, 8}}));
    // characterCount() includes the final paragraph separator, which a cursor can't go past, hence
    // the 1 taken off.
    Utils::select(&cursor, 0, document.characterCount() - 1);
    const StringWithEmoticons back = StringWithEmoticons::fromSelection(cursor);
    EXPECT_EQ(back.text, QStringLiteral("a") + O + QStringLiteral("x") + O + QStringLiteral("b")
                             + QChar(QChar::ParagraphSeparator) + QStringLiteral("cd"));
    // Stops here on a wrong size, because at() below needs both entries to exist.
    ASSERT_EQ(back.emoticons.size(), 2);
    EXPECT_EQ(back.emoticons.at(0).position, 1);
    EXPECT_EQ(back.emoticons.at(0).format.foreground().color(), QColor(7, 0, 0));
    EXPECT_EQ(back.emoticons.at(1).position, 3);
    EXPECT_EQ(back.emoticons.at(1).format.foreground().color(), QColor(8, 0, 0));
}

// Equal anchor and position mean a bare cursor before the call; equal start and end mean no
// selection after it.
struct ExpandCase
{
    const char *name;
    QString text;
    int anchor;
    int position;
    int flags;
    int expectedStart;
    int expectedEnd;
};

// The cases differ in the flag bits. Flags 15 and 7 on the same text show what bit 8 changes: from
// position 4 in "ab", object, "cd ef", the start stops at 3 after the object with 15, but runs
// back to 0 with 7.
TEST(UtilsTest, ExpandTextCursorToFirstWhiteSpaces)
{
    const QString twoWords = QStringLiteral("ab cd");
    // The break sits at 5 and the second paragraph starts at 6, so an expansion from 6 or 8 must
    // not go below 6.
    const QString twoParagraphs = QStringLiteral("ab cd\nef gh");
    const QString withObject = QStringLiteral("ab") + O + QStringLiteral("cd ef");
    const ExpandCase cases[] = {
        {"flags 15 inside the second word select it", twoWords, 4, 4, 15, 3, 5},
        {"flags 15 inside the first word", twoWords, 1, 1, 15, 0, 2},
        {"flags 15 right after an object start after it", withObject, 4, 4, 15, 3, 5},
        {"flags 15 never cross a paragraph start", twoParagraphs, 6, 6, 15, 6, 8},
        {"flags 15 at a paragraph end stop there", twoParagraphs, 5, 5, 15, 3, 5},
        {"flags 29 move to the start of the word", twoWords, 5, 5, 29, 3, 3},
        {"flags 29 without a blank go to the paragraph start", twoParagraphs, 8, 8, 29, 6, 6},
        {"flags 29 in the first word go to 0", twoWords, 2, 2, 29, 0, 0},
        {"flags 29 in an empty document stay at 0", QString(), 0, 0, 29, 0, 0},
        {"flags 16 alone move to the end of the word", twoWords, 1, 1, 16, 2, 2},
        {"flags 16 alone without a blank go to the end", QStringLiteral("abc"), 1, 1, 16, 3, 3},
        {"right only keeps the start", twoWords, 1, 1, 2, 1, 2},
        {"left only leaves no selection", twoWords, 4, 4, 1, 3, 3},
        {"no direction keeps the selection", twoWords, 1, 4, 0, 1, 4},
        {"without objects as blanks the word runs through", withObject, 4, 4, 7, 0, 5},
    };
    for (const ExpandCase &c : cases) {
        QTextDocument document;
        document.setPlainText(c.text);
        QTextCursor cursor(&document);
        Utils::select(&cursor, c.anchor, c.position);
        Utils::expandTextCursorToFirstWhiteSpaces(&cursor, Utils::ExpandCursorFlags(c.flags));
        EXPECT_EQ(cursor.selectionStart(), c.expectedStart) << c.name;
        EXPECT_EQ(cursor.selectionEnd(), c.expectedEnd) << c.name;
    }
}

} // namespace
