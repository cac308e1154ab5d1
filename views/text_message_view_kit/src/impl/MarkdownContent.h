#pragma once

#include <QString>
#include <QTextDocument>

class QTextDocument;

namespace text_message_view_kit_impl {

// The Markdown features of message texts: the GitHub dialect (autolinks of URLs, e-mail
// and www addresses, tables, strikethrough, task lists, underline). A leading front
// matter block is no content and is cut off before reading.
constexpr QTextDocument::MarkdownFeatures MessageMarkdownFeatures =
    QTextDocument::MarkdownFeatures(QTextDocument::MarkdownDialectGitHub);

// The text without a leading "---" front matter block closed by a line "---".
QString withoutFrontMatter(const QString &markdown);
void setMarkdown(QTextDocument *document, const QString &markdown);

} // namespace text_message_view_kit_impl
