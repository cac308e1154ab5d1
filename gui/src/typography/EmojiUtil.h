#pragma once

#include <QList>
#include <QTextLayout>

class QTextDocument;

// Gives the emoji font to runs of characters outside the Basic Multilingual Plane
// (UTF-16 surrogate pairs), where emoji live.
class EmojiUtil
{
public:
    EmojiUtil() = delete;

    // Sets the matched emoji font on every surrogate run, as one undo step; a document
    // without such runs is not touched.
    static void substituteEmojis(QTextDocument *document);
    // One format range per surrogate run of the layout's text, for the caller to apply.
    static QList<QTextLayout::FormatRange> createFormatRanges(QTextLayout *layout);
};
