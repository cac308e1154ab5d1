#pragma once

#include <QList>
#include <QString>
#include <QTextCharFormat>

class QTextCursor;

namespace text_message_editor_gui_impl {

// Text in which every emoticon is one object replacement character (U+FFFC), with the
// emoticons' formats in a side list sorted by position. Each entry points at a U+FFFC of
// the text; not every U+FFFC needs an entry.
class StringWithEmoticons
{
public:
    struct EmoticonFmt
    {
        qint64 position = 0;
        QTextCharFormat format;

        bool operator==(const EmoticonFmt &other) const
        {
            return position == other.position && format == other.format;
        }
    };

    StringWithEmoticons() = default;
    explicit StringWithEmoticons(const QString &text)
        : text(text)
    {
    }

    // The first entry at or after pos; the list's size when there is none.
    qsizetype fmtLowerBound(qint64 pos) const;
    void insert(qint64 pos, const StringWithEmoticons &s);
    void append(const StringWithEmoticons &s) { insert(text.size(), s); }
    void prepend(const StringWithEmoticons &s) { insert(0, s); }
    void remove(qint64 pos, qint64 n);
    // Nothing when n is 0, even with a non-empty s.
    void replace(qint64 pos, qint64 n, const StringWithEmoticons &s);
    StringWithEmoticons mid(qint64 pos, qint64 n) const;
    void clear();

    bool operator==(const StringWithEmoticons &other) const
    {
        return text == other.text && emoticons == other.emoticons;
    }

    static StringWithEmoticons fromEmoticon(const QTextCharFormat &format);
    // The selection's text, each U+FFFC with the format the document gives it.
    static StringWithEmoticons fromSelection(const QTextCursor &cursor);
    // Writes s over the cursor's selection, the emoticon objects with their formats.
    static void insertStringInDocument(const QTextCursor &cursor, const StringWithEmoticons &s);

    QString text;
    QList<EmoticonFmt> emoticons;

private:
    // Erases the entries in [pos, pos + n) and returns where they were.
    qsizetype eraseRange(qint64 pos, qint64 n);
    void shiftFrom(qsizetype index, qint64 delta);
};

} // namespace text_message_editor_gui_impl
