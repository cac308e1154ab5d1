/*
 * Flattens a message into a short single paragraph and shows it in a label. The constructor fills
 * the label from the engine's stored message, then subscribes to engine events. Each update that
 * contains this message runs the same conversion again from the start, so no state is carried over
 * between texts.
 */
#include "TextMessageTextLabel.h"

#include "Engine.h"
#include "EngineEvents.h"
#include "Model.h"
#include "RemoteRichTextDocument.h"
#include "TextMessageEngine.h"
#include "TextMessageUtil.h"
#include "ViewContext.h"
#include "impl/MarkdownContent.h"

#include <QRegularExpression>

namespace text_message_view_kit {

TextMessageTextLabel::TextMessageTextLabel(qint64 textMessageId, ViewContext *viewContext, QWidget *parent)
    : MLabel(parent)
    , m_textMessageId(textMessageId)
    , m_viewContext(viewContext)
{
    Engine *engine = m_viewContext->model()->engine();
    refreshTextMessageText(engine->textMessageEngine()->findTextMessageByTextMessageId(m_textMessageId));
    connect(engine, &Engine::engineEvent, this, &TextMessageTextLabel::onEngineEvent);
}

void TextMessageTextLabel::refreshTextMessageText(const TextMessage &textMessage)
{
    // Static, so the patterns are built once and shared by the labels.
    static const QRegularExpression spacesAndTabs(QStringLiteral("[ \\t]+"));
    static const QRegularExpression emptyLineStarts(QStringLiteral("^\\s*^"),
                                                    QRegularExpression::MultilineOption);
    QString text = TextMessageUtil(m_viewContext->model()->engine())
                       .convertUserTagsToUserNames(textMessage.text(), nullptr, nullptr);
    // A text of another markup type skips both conversions and is used as it is.
    if (textMessage.textMarkupType() == TextMarkupType::TextHtml)
        text = RemoteRichTextDocument::htmlToPlainText(text);
    else if (textMessage.textMarkupType() == TextMarkupType::TextMarkdown)
        text = RemoteRichTextDocument::markdownToPlainText(text_message_view_kit_impl::withoutFrontMatter(text));
    text.replace(spacesAndTabs, QStringLiteral(" "));
    // Must come before the lone \r and \n: "a\r\nb" becomes "a b" here, but would get two spaces
    // if each character were replaced by itself.
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.remove(emptyLineStarts);
    // Cut last, so the limit counts visible text and not markup or tags.
    text.truncate(MaxTextLength);
    setText(text);
    // A label without parent is never shown as a window of its own.
    if (parentWidget() || text.isEmpty())
        setVisible(!text.isEmpty());
}

void TextMessageTextLabel::onEngineEvent(const EngineEvent &event)
{
    if (event.type() != EngineEventType::TextMessagesUpdated)
        return;
    // The cast relies on the type check above.
    const auto &updated = static_cast<const TextMessagesUpdatedEngineEvent &>(event);
    if (updated.textMessages().containsByTextMessageId(m_textMessageId))
        refreshTextMessageText(updated.textMessages().findByTextMessageId(m_textMessageId));
}

} // namespace text_message_view_kit
