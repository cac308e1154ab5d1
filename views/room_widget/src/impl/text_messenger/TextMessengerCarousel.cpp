/*
 * Keeps the messengers of one room as pages, with the main thread at index 0 and an opened
 * discussion after it. openDiscussion() adds a page, slides to it and removes older discussions,
 * and a return to index 0 removes what is left. Requests for a single message first select the
 * page through openMessengerForTextMessage() and then act on currentMessenger(). This order relies
 * on slideToWidget() making its target the current widget at once, not at the end of the slide.
 */
#include "impl/text_messenger/TextMessengerCarousel.h"

#include "DiscussionChart.h"
#include "Engine.h"
#include "EngineError.h"
#include "EngineEvents.h"
#include "Model.h"
#include "TextMessage.h"
#include "TextMessageEngine.h"
#include "UnreadTextMessagesSummary.h"
#include "ViewContext.h"
#include "impl/text_messenger/TextMessenger.h"

#include <QDebug>

namespace room_widget_impl {

TextMessengerCarousel::TextMessengerCarousel(ViewContext *viewContext, qint64 roomId, QWidget *parent)
    : CarouselWidget(parent)
    , m_viewContext(viewContext)
    , m_roomId(roomId)
{
    // Must be the first page added, because roomMessenger() finds the main thread by index 0.
    addWidget(new TextMessenger(roomId, -1, viewContext, this));
    connect(viewContext->model()->engine(), &Engine::engineEvent, this, &TextMessengerCarousel::onEngineEvent);
    // Queued, because the handler removes and deletes pages, which should not happen while the
    // carousel is still in the middle of emitting the signal.
    connect(this, &CarouselWidget::currentChanged, this, &TextMessengerCarousel::onCurrentMessengerChanged,
            Qt::QueuedConnection);
    connect(viewContext, &ViewContext::showFirstUnreadTextMessageInRoomRequested, this,
            &TextMessengerCarousel::onShowFirstUnreadTextMessageInRoomRequested, Qt::QueuedConnection);
    connect(viewContext, &ViewContext::replyToTextMessageRequested, this,
            &TextMessengerCarousel::onReplyToTextMessageRequested);
}

TextMessenger *TextMessengerCarousel::roomMessenger() const
{
    return qobject_cast<TextMessenger *>(widgetAt(0));
}

TextMessenger *TextMessengerCarousel::currentMessenger() const
{
    return qobject_cast<TextMessenger *>(currentWidget());
}

bool TextMessengerCarousel::isRoomMessengerOpened() const
{
    const TextMessenger *messenger = currentMessenger();
    return messenger && messenger->isRoomMainMessenger();
}

bool TextMessengerCarousel::isDiscussionOpened() const
{
    const TextMessenger *messenger = currentMessenger();
    return messenger && messenger->isDiscussionMessenger();
}

void TextMessengerCarousel::openDiscussion(qint64 discussionTopMessageId, OpenDiscussionPosition position)
{
    TextMessenger *messenger = currentMessenger();
    // Only the current page is considered for reuse. If discussion 57 is already showing, a second
    // request for 57 just applies the position and the focus, and keeps the page with its state.
    const bool reuse = messenger && messenger->parentTextMessageId() == discussionTopMessageId;
    if (!reuse) {
        messenger = new TextMessenger(m_roomId, discussionTopMessageId, m_viewContext, this);
        addWidget(messenger);
    }
    // OpenDiscussionPosition::Unchanged matches neither branch, which leaves the scrolling to the
    // caller.
    if (position == OpenDiscussionPosition::Top)
        messenger->scrollUp();
    else if (position == OpenDiscussionPosition::Bottom)
        messenger->scrollDown();
    if (!reuse) {
        slideToWidget(messenger);
        // Only the main messenger and the new discussion remain.
        for (QWidget *page : QList<QWidget *>(widgets())) {
            if (page != messenger && page != roomMessenger()) {
                removeWidget(page);
                page->deleteLater();
            }
        }
    }
    messenger->setFocus(Qt::OtherFocusReason);
}

void TextMessengerCarousel::onCurrentMessengerChanged(int index)
{
    // Arriving at a discussion needs no cleanup here, as openDiscussion() has already removed the
    // older ones.
    if (index != 0)
        return;
    for (QWidget *page : QList<QWidget *>(widgets())) {
        if (page != roomMessenger()) {
            removeWidget(page);
            page->deleteLater();
        }
    }
}

// Selects the page a message belongs to, without scrolling. Comment 80 with parent 57 opens
// discussion 57. Message 57 itself stays in discussion 57 if that is the current page, since a
// discussion also covers its top message, and otherwise leads to the main thread.
void TextMessengerCarousel::openMessengerForTextMessage(qint64 textMessageId)
{
    const TextMessage message =
        m_viewContext->model()->engine()->textMessageEngine()->findTextMessageByTextMessageId(textMessageId);
    // An unknown id is logged and the current page stays.
    if (message.isNull()) {
        qCritical().noquote() << EngineError::msgTextMessageNotFoundByTextMessageId(textMessageId);
        return;
    }
    if (message.parentTextMessageId() > 0) {
        openDiscussion(message.parentTextMessageId(), OpenDiscussionPosition::Unchanged);
        return;
    }
    TextMessenger *current = currentMessenger();
    if (current && current->parentTextMessageId() == textMessageId)
        current->setFocus(Qt::OtherFocusReason);
    else if (current != roomMessenger())
        slideToWidget(roomMessenger());
}

void TextMessengerCarousel::scrollToTextMessage(qint64 textMessageId)
{
    openMessengerForTextMessage(textMessageId);
    if (TextMessenger *messenger = currentMessenger())
        messenger->scrollToTextMessage(textMessageId);
}

void TextMessengerCarousel::scrollToTextMessage(qint64 textMessageId, int textPosition, int verticalMargin,
                                                bool isVerticalMarginFixed)
{
    openMessengerForTextMessage(textMessageId);
    if (TextMessenger *messenger = currentMessenger())
        messenger->scrollToTextMessage(textMessageId, textPosition, verticalMargin, isVerticalMarginFixed);
}

void TextMessengerCarousel::scrollToAttachment(qint64 textMessageId, qint64 attachmentId)
{
    openMessengerForTextMessage(textMessageId);
    if (TextMessenger *messenger = currentMessenger())
        messenger->scrollToAttachment(textMessageId, attachmentId);
}

void TextMessengerCarousel::editTextMessage(qint64 textMessageId)
{
    openMessengerForTextMessage(textMessageId);
    if (TextMessenger *messenger = currentMessenger())
        messenger->editTextMessage(textMessageId);
}

// The request reaches the carousel without a room filter, so messages of other rooms are ignored
// here. Unlike the scroll methods, this one does not change the page: it quotes only where the
// message belongs to the thread now shown.
void TextMessengerCarousel::onReplyToTextMessageRequested(qint64 textMessageId)
{
    const TextMessage message =
        m_viewContext->model()->engine()->textMessageEngine()->findTextMessageByTextMessageId(textMessageId);
    if (message.isNull() || message.roomId() != m_roomId)
        return;
    TextMessenger *messenger = currentMessenger();
    if (!messenger)
        return;
    const bool isComment = message.parentTextMessageId() > 0;
    // The main thread quotes only messages without a parent. Discussion 57 quotes its comments,
    // such as 80 with parent 57, and message 57 itself; a comment of discussion 60 is ignored
    // there.
    const bool quote = messenger->isRoomMainMessenger()
                           ? !isComment
                           : isComment ? message.parentTextMessageId() == messenger->parentTextMessageId()
                                       : textMessageId == messenger->parentTextMessageId();
    if (quote)
        messenger->quoteTextMessage(textMessageId);
}

void TextMessengerCarousel::onShowFirstUnreadTextMessageInRoomRequested(qint64 roomId)
{
    // Only the carousel of the requested room acts: other open rooms stay where they are.
    if (roomId == m_roomId)
        scrollToFirstUnreadTextMessage();
}

// Looks for an unread message in three steps: in the open discussion, then among the room's
// top-level messages, and last in another discussion. The reader is thus moved to a different page
// only when the open discussion has nothing unread.
void TextMessengerCarousel::scrollToFirstUnreadTextMessage()
{
    Engine *engine = m_viewContext->model()->engine();
    TextMessageEngine *textMessages = engine->textMessageEngine();
    const FlatSet<qint64> unread = textMessages->unreadTextMessagesSummaryByUserId(m_viewContext->model()->myUserId())
                                       .unreadTextMessageIdsByRoomId(m_roomId);
    if (unread.isEmpty())
        return;
    const DiscussionChart chart = textMessages->discussionChartByRoomId(m_roomId);

    if (TextMessenger *current = currentMessenger(); current && current->isDiscussionMessenger()) {
        const qint64 top = current->parentTextMessageId();
        // For a top message without comments in the chart, value() gives an empty set, and only
        // the top message itself can match.
        const FlatSet<long long> comments = chart.topLevelToChildrenMap().value(top);
        for (const qint64 id : unread) {
            if (id == top || comments.contains(id)) {
                current->scrollToTextMessage(id);
                return;
            }
        }
    }
    // Top-level messages win over comments even if a comment comes earlier in the set. With
    // comment 60 and top-level message 61 unread, and no discussion open, the main thread scrolls
    // to 61.
    for (const qint64 id : unread) {
        if (chart.topLevelTextMessageIds().contains(id)) {
            if (!isRoomMessengerOpened())
                slideToWidget(roomMessenger());
            roomMessenger()->scrollToTextMessage(id);
            return;
        }
    }
    // No unread id is top-level in the chart at this point, so the first one is expected to be a
    // comment. A message without a parent contradicts the chart and is only logged.
    const qint64 first = *unread.begin();
    const TextMessage message = textMessages->findTextMessageByTextMessageId(first);
    if (message.isNull()) {
        qCritical().noquote() << EngineError::msgTextMessageNotFoundByTextMessageId(first);
    } else if (message.parentTextMessageId() > 0) {
        openDiscussion(message.parentTextMessageId(), OpenDiscussionPosition::Unchanged);
        // Asks for the current messenger again, because openDiscussion() may have replaced the
        // page.
        if (TextMessenger *messenger = currentMessenger())
            messenger->scrollToTextMessage(first);
    } else {
        qCritical().noquote() << "Text message parent expected";
    }
}

void TextMessengerCarousel::onEngineEvent(const EngineEvent &event)
{
    switch (event.type()) {
    // Handled without a room check, so a carousel resets on this event whichever room it shows;
    // clearing a history concerns only the room named in the event.
    case EngineEventType::UserDeleted:
        showRoomMessengerReset();
        break;
    case EngineEventType::ChatHistoryCleared:
        if (static_cast<const ChatHistoryClearedEngineEvent &>(event).roomId() == m_roomId)
            showRoomMessengerReset();
        break;
    default:
        break;
    }
}

// Slides back to the main thread before its messages are reset, so the user is not left in a
// discussion. Only the main messenger is reset; discussion pages are removed by
// onCurrentMessengerChanged() once the change to index 0 is delivered.
void TextMessengerCarousel::showRoomMessengerReset()
{
    if (TextMessenger *main = roomMessenger()) {
        if (currentMessenger() != main)
            slideToWidget(main);
        main->resetTextMessages();
    }
}

} // namespace room_widget_impl
