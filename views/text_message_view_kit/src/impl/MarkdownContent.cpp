/*
 * Strips a leading metadata block from Markdown and loads the rest into a document. The scan goes
 * line by line and accepts \n, \r\n and \r as line ends.
 */
#include "impl/MarkdownContent.h"

namespace text_message_view_kit_impl {

namespace {

// The length of the line break at the index (\n, \r\n or \r), 0 when there is none.
qsizetype lineBreakLength(const QString &text, qsizetype index)
{
    if (index >= text.size())
        return 0;
    if (text.at(index) == u'\n')
        return 1;
    if (text.at(index) == u'\r')
        return index + 1 < text.size() && text.at(index + 1) == u'\n' ? 2 : 1;
    return 0;
}

} // namespace

QString withoutFrontMatter(const QString &markdown)
{
    static const QString Fence = QStringLiteral("---");
    if (!markdown.startsWith(Fence))
        return markdown;
    qsizetype lineEnd = Fence.size();
    qsizetype breakLength = lineBreakLength(markdown, lineEnd);
    // Text after the opening dashes, even a space, means it is no fence.
    if (breakLength == 0)
        return markdown;
    qsizetype lineStart = lineEnd + breakLength;
    while (lineStart < markdown.size()) {
        lineEnd = lineStart;
        while (lineEnd < markdown.size() && lineBreakLength(markdown, lineEnd) == 0)
            ++lineEnd;
        breakLength = lineBreakLength(markdown, lineEnd);
        // For "---\na: 1\n---\nText" the closing line spans 9 to 12, its break is 1 long, and the
        // text from 13, "Text", is returned.
        if (QStringView(markdown).mid(lineStart, lineEnd - lineStart) == Fence)
            return markdown.mid(lineEnd + breakLength);
        if (breakLength == 0)
            break;
        lineStart = lineEnd + breakLength;
    }
    // Without a closing fence nothing is cut.
    return markdown;
}

void setMarkdown(QTextDocument *document, const QString &markdown)
{
    document->setMarkdown(withoutFrontMatter(markdown), MessageMarkdownFeatures);
}

} // namespace text_message_view_kit_impl
