/*
 * Turns the room's search results for one message into extra selections on the widget that shows
 * its text. Model events about the search and palette changes both lead to
 * requestHighlightSearchResults, which queues a single highlightSearchResults call. That pass
 * keeps no earlier hits: it clears the selections, reads the results afresh and maps their
 * positions into the document.
 */
#include "impl/bubble_widget/TextSearchHandler.h"

#include "Model.h"
#include "ModelEvents.h"
#include "RoomPool.h"
#include "StringWithTextObjects.h"
#include "TextDocumentBuilder.h"
#include "TextMessageWidgetNeeds.h"
#include "ViewContext.h"
#include "impl/Util.h"
#include "impl/bubble_widget/TextMessageContentBodyWidget.h"
#include "palette/MPalette.h"
#include "search/TextMessageSearch.h"

#include <QDebug>
#include <QTextDocument>

#include <typeinfo>

namespace text_message_widget_impl {

TextSearchHandler::TextSearchHandler(TextMessageWidgetNeeds *needs,
                                     text_message_view_kit::GenericTextDocumentWidget *widget, QObject *parent)
    : QObject(parent)
    , m_needs(needs)
    , m_widget(widget)
{
    connect(Util::model(m_needs), &Model::modelEvent, this, &TextSearchHandler::onModelEvent);
    connect(MPalette::instance(m_widget), &MPalette::changed, this, &TextSearchHandler::requestHighlightSearchResults);
    // A search may already be running when the bubble is created, and no event would announce it.
    requestHighlightSearchResults();
}

void TextSearchHandler::onModelEvent(const ModelEvent &event)
{
    if (event.type() != ModelEventType::TextMessageSearchChanged)
        return;
    // The cast relies on the type check above. Searches in other rooms are ignored.
    if (static_cast<const TextMessageSearchChangedModelEvent &>(event).roomId() == Util::roomId(m_needs))
        requestHighlightSearchResults();
}

void TextSearchHandler::requestHighlightSearchResults()
{
    if (m_highlightPending)
        return;
    m_highlightPending = true;
    // Queued, so the pass runs from the event loop, after the caller has finished. Further
    // requests until then return at the flag.
    QMetaObject::invokeMethod(this, &TextSearchHandler::highlightSearchResults, Qt::QueuedConnection);
}

void TextSearchHandler::highlightSearchResults()
{
    // Cleared before the work and ahead of the early returns; otherwise one skipped pass would
    // block later requests.
    m_highlightPending = false;
    if (m_widget->isEmpty())
        return;
    // Cleared before the checks below, so old highlights vanish when the message has no results
    // left.
    m_widget->setExtraSelections({});
    auto *document = dynamic_cast<text_message_view_kit::TextDocument *>(m_widget->document());
    if (!document) {
        qCritical() << "Incorrect document class:" << typeid(QTextDocument *).name();
        return;
    }
    auto *body = qobject_cast<TextMessageContentBodyWidget *>(m_widget);
    const TextMessage message = Util::textMessage(m_needs);
    if (!body && message.textMessageType() == TextMessageType::Meeting)
        return;
    CRoom *room = Util::model(m_needs)->roomPool()->getOrCreateCRoom(Util::roomId(m_needs));
    if (!room)
        return;
    TextMessageSearch *search = room->textMessageSearch();
    const qint64 textMessageId = m_needs->textMessageId();
    const QList<TextMessageSearchResult *> results = search->searchResultsByTextMessageId(textMessageId);
    if (results.isEmpty())
        return;
    const text_message_view_kit::StringWithTextObjects expanded(document);
    const MPalette *palette = MPalette::instance(this);
    QList<text_message_view_kit::GenericTextDocumentWidget::ExtraSelection> selections;
    for (const TextMessageSearchResult *result : results) {
        // The static_cast below depends on this entity type test.
        if (result->entityType() != TextMessageSearchEntityType::TextMessageContent || result->entityId() != textMessageId)
            continue;
        const auto *content = static_cast<const TextMessageSearchTextMessageContentResult *>(result);
        qint64 start = content->startPosition();
        // The result's end is inclusive, while a cursor's end is exclusive: a hit from 5 to 7
        // becomes 5 to 8 and selects three characters.
        qint64 end = content->endPosition() + 1;
        // In a content body, positions are made relative to the document's text offset: with an
        // offset of 100, a hit at 120 to 125 becomes 20 to 25.
        if (body) {
            start -= document->m_textOffset;
            end -= document->m_textOffset;
        }
        const qint64 s = expanded.mapFromExpandedTextPosition(start);
        const qint64 e = expanded.mapFromExpandedTextPosition(end);
        // A hit that does not fit into this document is dropped whole, not clipped.
        if (s < 0 || e > m_widget->characterCount())
            continue;
        const bool isCurrent = search->currentSearchResultIndex() == search->indexOf(result);
        QTextCursor cursor(document);
        cursor.setPosition(int(s));
        cursor.setPosition(int(e), QTextCursor::KeepAnchor);
        QTextCharFormat format;
        format.setBackground(QBrush(palette->highlightSearch(isCurrent)));
        selections.append({cursor, format});
    }
    m_widget->setExtraSelections(selections);
}

} // namespace text_message_widget_impl
