/*
 * Finds runs of UTF-16 surrogates and gives them the emoji font, either inside a document or as
 * ranges for a single layout. Both entry points share one scanner of plain text and take the font
 * from Typography, matched to the font in use at that place. The document path first collects
 * every run and only then edits, while the layout path changes nothing and returns its result.
 */
#include "typography/EmojiUtil.h"

#include "typography/Typography.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <utility>

namespace {

bool isSurrogate(QChar c)
{
    return c.category() == QChar::Other_Surrogate;
}

// The [start, end) runs of surrogate code units in the text.
QList<std::pair<int, int> > surrogateRuns(const QString &text)
{
    QList<std::pair<int, int> > runs;
    // The inner loop stops on the first unit past the run, which the outer increment may skip
    // because it is known not to be a surrogate. "a", one emoji, "b" gives the single run {1, 3};
    // two adjacent emojis share one run.
    for (int i = 0; i < text.size(); ++i) {
        if (!isSurrogate(text.at(i)))
            continue;
        const int start = i;
        while (i < text.size() && isSurrogate(text.at(i)))
            ++i;
        runs.append({start, i});
    }
    return runs;
}

} // namespace

void EmojiUtil::substituteEmojis(QTextDocument *document)
{
    if (document->isEmpty())
        return;
    // Positions are gathered before any edit, since changing a format splits fragments and would
    // disturb the iteration. Formatting inserts no characters, so they stay valid.
    QList<std::pair<int, int> > ranges;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            for (const auto &[start, end] : surrogateRuns(fragment.text()))
                ranges.append({fragment.position() + start, fragment.position() + end});
        }
    }
    if (ranges.isEmpty())
        return;

    // Layout is off during the edits, so they do not each cause a relayout; the earlier setting is
    // put back afterwards.
    const bool layoutEnabled = document->isLayoutEnabled();
    document->setLayoutEnabled(false);
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    for (const auto &[start, end] : ranges) {
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        QTextCharFormat format = cursor.charFormat();
        format.setFont(Typography::emojiFont(format.font()), QTextCharFormat::FontPropertiesAll);
        cursor.setCharFormat(format);
    }
    cursor.endEditBlock();
    document->setLayoutEnabled(layoutEnabled);
}

QList<QTextLayout::FormatRange> EmojiUtil::createFormatRanges(QTextLayout *layout)
{
    const QList<std::pair<int, int> > runs = surrogateRuns(layout->text());
    if (runs.isEmpty())
        return {};
    QTextCharFormat format;
    format.setFont(Typography::emojiFont(layout->font()), QTextCharFormat::FontPropertiesAll);
    QList<QTextLayout::FormatRange> ranges;
    // A FormatRange holds a start and a length, not an end.
    for (const auto &[start, end] : runs)
        ranges.append({start, end - start, format});
    return ranges;
}
