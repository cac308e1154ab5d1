/*
 * Turns a message into plain text by building a temporary document for the wanted part and
 * expanding its text objects. The three extract methods differ only in the document they build,
 * and all end in text(). Positions therefore count within that document, so the same start means
 * different places in a title and in the full message.
 */
#include "TextMessageTextExtractor.h"

#include "StringWithTextObjects.h"
#include "TextDocumentBuilder.h"

#include <memory>

namespace text_message_view_kit {

QString TextMessageTextExtractor::text(QTextDocument *document, int start, int length)
{
    // Only 0 is caught here; a negative length passes on to expandedText().
    if (length == 0 || document->isEmpty())
        return QString();
    StringWithTextObjects expanded(document);
    expanded.m_expandImages = true;
    return expanded.expandedText(start, length);
}

QString TextMessageTextExtractor::extractMessageTitle(const TextMessage &textMessage, int start, int length) const
{
    // The document is freed on return; the result is a string of its own.
    const std::unique_ptr<TextDocument> document(TextDocumentBuilder(m_engine).createTitleTextDocument(textMessage));
    return text(document.get(), start, length);
}

QString TextMessageTextExtractor::extractMessageBody(const TextMessage &textMessage, int start, int length) const
{
    const std::unique_ptr<TextDocument> document(
        TextDocumentBuilder(m_engine).createMessageBodyTextDocument(textMessage));
    return text(document.get(), start, length);
}

QString TextMessageTextExtractor::extractOverallText(const TextMessage &textMessage, int start, int length) const
{
    const std::unique_ptr<TextDocument> document(
        TextDocumentBuilder(m_engine).createFullMessageTextDocument(textMessage));
    return text(document.get(), start, length);
}

} // namespace text_message_view_kit
