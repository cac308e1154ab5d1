/*
 * Builds the title document of one message in the constructor, and again when an engine event
 * changes what the title is made of. updateText reads the message anew through the needs object,
 * so the event's own copies serve just to decide whether a rebuild is due. A message that is not
 * found is logged and the shown document stays.
 */
#include "impl/bubble_widget/TextMessageContentTitleWidget.h"

#include "Engine.h"
#include "EngineError.h"
#include "EngineEvents.h"
#include "TextDocumentBuilder.h"
#include "TextMessageProperties.h"
#include "TextMessageWidgetNeeds.h"
#include "dpi/DpiInfo.h"
#include "impl/Util.h"
#include "impl/bubble_widget/TextImageHandler.h"
#include "impl/bubble_widget/TextSearchHandler.h"

#include <QDebug>

namespace text_message_widget_impl {

TextMessageContentTitleWidget::TextMessageContentTitleWidget(TextMessageWidgetNeeds *needs, QWidget *parent)
    : TextDocumentWidget(parent)
    , m_needs(needs)
{
    setContentsMargins(DpiInfo(this).dipToLogicalMargins(0, 0, 0, 3));
    updateText();
    connect(Util::engine(m_needs), &Engine::engineEvent, this, &TextMessageContentTitleWidget::onEngineEvent);
    m_searchHandler = new TextSearchHandler(m_needs, this, this);
}

void TextMessageContentTitleWidget::updateText()
{
    const TextMessage message = Util::textMessage(m_needs);
    if (message.isNull()) {
        qCritical().noquote() << EngineError::msgTextMessageNotFoundByTextMessageId(m_needs->textMessageId());
        return;
    }
    if (!m_imageHandler)
        m_imageHandler = new TextImageHandler(m_needs->viewContext(), this);
    const text_message_view_kit::TextDocumentBuilder builder(Util::engine(m_needs), m_imageHandler, this);
    setDocument(builder.createTitleTextDocument(message));
}

void TextMessageContentTitleWidget::onEngineEvent(const EngineEvent &event)
{
    if (event.type() != EngineEventType::TextMessagesUpdated)
        return;
    const auto &updated = static_cast<const TextMessagesUpdatedEngineEvent &>(event);
    const TextMessage message = updated.textMessages().findByTextMessageId(m_needs->textMessageId());
    if (message.isNull())
        return;
    // The title is made of the type and a meeting's time alone.
    const TextMessage old = updated.oldTextMessages().findByTextMessageId(m_needs->textMessageId());
    // Equal types are enough to skip the rebuild unless the message is a meeting, where the time
    // has to be equal too: a meeting moved by an hour is rebuilt, an edited text of another type
    // is not. Without an old state to compare with, the title is rebuilt.
    if (!old.isNull() && old.textMessageType() == message.textMessageType()
        && (message.textMessageType() != TextMessageType::Meeting
            || old.properties().dateTimeDuration() == message.properties().dateTimeDuration()))
        return;
    updateText();
}

} // namespace text_message_widget_impl
