/*
 * Stacks the message pane of one thread above its composer in a splitter and ties both to the
 * network and to the user's permission to write. Scrolling to a message or attachment goes through
 * deferToPane(), while the other calls reach the pane or composer directly. The composer leaves
 * the second slot when permission is missing, so an empty slot is a normal state that the methods
 * check for. m_isBoundaryDragged is shared by the drag handlers and event(), and decides whether
 * the composer's height follows its content.
 */
#include "impl/text_messenger/TextMessenger.h"

#include "Engine.h"
#include "Model.h"
#include "Network.h"
#include "TextMessageEditorView.h"
#include "TextMessageEngine.h"
#include "TextMessagePane.h"
#include "TypingStatusPane.h"
#include "UnreadTextMessagesSummary.h"
#include "ViewContext.h"
#include "dpi/DpiInfo.h"
#include "impl/Msg.h"
#include "impl/text_messenger/DiscussionIndicatorOverlay.h"
#include "impl/text_messenger/TypingStatusCornerWidget.h"
#include "permission_watchers/TextMessagePermissionWatchers.h"
#include "text_message/create/TextMessageCreatedEvent.h"

#include <QDebug>
#include <QEvent>
#include <QTimer>

namespace room_widget_impl {

using text_message_pane::TextMessagePane;

TextMessenger::TextMessenger(qint64 roomId, qint64 parentTextMessageId, ViewContext *viewContext, QWidget *parent)
    : SplitterWidget(parent)
    , m_roomId(roomId)
    , m_parentTextMessageId(parentTextMessageId)
    , m_viewContext(viewContext)
{
    setWindowTitle(Msg::messenger());
    setOrientation(Qt::Vertical);
    // The composer is the main widget, so the preferred main extent set below is the composer's
    // height.
    setFirstWidgetTheMain(false);
    setBoundaryFirstWidgetOverlapInDip(4);
    setBoundarySecondWidgetOverlapInDip(4);

    TextMessagePane *pane = TextMessagePane::createImpl(roomId, parentTextMessageId, viewContext, this);
    setFirstWidget(pane);
    new TypingStatusCornerWidget(new TypingStatusPane(roomId, parentTextMessageId, viewContext->model(), this), pane);

    TextMessageEditorView *editor = TextMessageEditorView::createImpl(roomId, parentTextMessageId, viewContext, this);
    setSecondWidget(editor);
    // Focus given to the messenger as a whole lands in the composer; the carousel relies on this
    // when it calls setFocus() on a messenger.
    setFocusProxy(editor);
    setMinSecondWidgetExtent(editor->sizeHint().height());
    setPreferredMainWidgetExtent(editor->sizeHint().height());

    connect(this, &SplitterWidget::boundaryDraggingStarted, this, [this] { m_isBoundaryDragged = true; });
    connect(this, &SplitterWidget::boundaryDraggingFinished, this, &TextMessenger::onBoundaryDraggingFinished);
    connect(viewContext->network(), &Network::networkMessage, this, &TextMessenger::onNetworkMessage);

    Model *model = viewContext->model();
    // The second argument tells a discussion from the main thread: parent 57 gives true, the main
    // thread's -1 gives false.
    auto *watcher = new CreateTextMessagePermissionWatcher(roomId, parentTextMessageId > 0, model->myUserId(),
                                                           model->engine(), this);
    connect(watcher, &PermissionWatcher::changed, this,
            [this, watcher] { setTextMessageEditorViewVisible(watcher->permission().isGranted()); });
    // The signal reports later changes only, so the starting state is applied by hand.
    setTextMessageEditorViewVisible(watcher->permission().isGranted());

    // Created last, so that its raise() puts the frame above the pane and the composer.
    if (isDiscussionMessenger())
        new DiscussionIndicatorOverlay(this);
}

TextMessagePane *TextMessenger::textMessagePane() const
{
    return qobject_cast<TextMessagePane *>(firstWidget());
}

TextMessageEditorView *TextMessenger::textMessageEditorView() const
{
    return qobject_cast<TextMessageEditorView *>(secondWidget());
}

// The pane is looked up when the timer fires, not when the request is made, and a missing pane
// drops the request. Using the messenger as context cancels the call if the messenger is destroyed
// first.
template<typename Call>
void TextMessenger::deferToPane(Call call)
{
    QTimer::singleShot(0, this, [this, call] {
        if (TextMessagePane *pane = textMessagePane())
            call(pane);
    });
}

void TextMessenger::scrollToTextMessage(qint64 textMessageId)
{
    deferToPane([textMessageId](TextMessagePane *pane) { pane->scrollToTextMessage(textMessageId); });
}

void TextMessenger::scrollToTextMessage(qint64 textMessageId, int textPosition, int verticalMargin,
                                        bool isVerticalMarginFixed)
{
    // Captures by value, since the arguments are gone when the deferred call runs.
    deferToPane([=](TextMessagePane *pane) {
        pane->scrollToTextMessage(textMessageId, textPosition, verticalMargin, isVerticalMarginFixed);
    });
}

void TextMessenger::scrollToAttachment(qint64 textMessageId, qint64 attachmentId)
{
    deferToPane([=](TextMessagePane *pane) { pane->scrollToAttachment(textMessageId, attachmentId); });
}

void TextMessenger::scrollUp()
{
    if (TextMessagePane *pane = textMessagePane())
        pane->scrollUp();
}

void TextMessenger::scrollDown()
{
    if (TextMessagePane *pane = textMessagePane())
        pane->scrollDown();
}

bool TextMessenger::findFirstVisibleTextMessage(qint64 *textMessageId, int *offset) const
{
    TextMessagePane *pane = textMessagePane();
    // Without a pane the result is false and the output arguments are left untouched.
    return pane && pane->findFirstVisibleTextMessage(textMessageId, offset);
}

void TextMessenger::resetTextMessages()
{
    if (TextMessagePane *pane = textMessagePane())
        pane->reset();
}

void TextMessenger::quoteTextMessage(qint64 textMessageId)
{
    if (TextMessageEditorView *editor = textMessageEditorView())
        editor->quoteTextMessage(textMessageId);
}

void TextMessenger::editTextMessage(qint64 textMessageId)
{
    if (TextMessageEditorView *editor = textMessageEditorView())
        editor->setEditingTextMessageId(textMessageId);
}

void TextMessenger::scrollToFirstUnreadTextMessage()
{
    // The unread ids cover the whole room, not one thread, and the first in the set's order is
    // taken. With nothing unread the position stays as it is.
    Model *model = m_viewContext->model();
    const FlatSet<qint64> unread = model->engine()
                                       ->textMessageEngine()
                                       ->unreadTextMessagesSummaryByUserId(model->myUserId())
                                       .unreadTextMessageIdsByRoomId(m_roomId);
    if (!unread.isEmpty())
        scrollToTextMessage(*unread.begin());
}

void TextMessenger::setTextMessageEditorViewVisible(bool visible)
{
    // Searches the children because secondWidget() is null while the composer is hidden. This
    // requires the composer to be a direct child of the messenger both inside and outside the
    // slot.
    auto *editor = findChild<TextMessageEditorView *>(QString(), Qt::FindDirectChildrenOnly);
    if (!editor) {
        qWarning().noquote() << "Editor not found in messenger children";
        return;
    }
    editor->setVisible(visible);
    // Each branch checks the slot first, so repeating a call with the same value neither inserts
    // nor takes the composer twice.
    if (visible && !secondWidget())
        setSecondWidget(editor);
    else if (!visible && secondWidget() == editor)
        takeSecondWidget(this);
}

bool TextMessenger::event(QEvent *event)
{
    const bool result = SplitterWidget::event(event);
    // A LayoutRequest arrives when the composer's size wishes change, for example when its text
    // grows by a line. The base class handles it first, then the extents are refreshed.
    if (event->type() == QEvent::LayoutRequest) {
        if (QWidget *editor = secondWidget()) {
            // A height chosen by dragging is kept; only the minimum below continues to follow the
            // content.
            if (!m_isBoundaryDragged)
                setPreferredMainWidgetExtent(editor->sizeHint().height());
            setMinSecondWidgetExtent(editor->hasHeightForWidth() ? editor->heightForWidth(editor->width())
                                                                 : editor->minimumSizeHint().height());
        }
    }
    return result;
}

void TextMessenger::onBoundaryDraggingFinished()
{
    QWidget *editor = secondWidget();
    if (!editor)
        return;
    // Dragging the composer down to its minimum returns it to automatic height. With a minimum of
    // 40, letting go at 40 clears the flag, while letting go at 41 keeps the dragged height.
    // updateGeometry() then leads to a LayoutRequest, on which event() sets the preferred height
    // again.
    if (editor->height() <= minSecondWidgetExtent()) {
        m_isBoundaryDragged = false;
        editor->updateGeometry();
    }
}

void TextMessenger::onNetworkMessage(const client_server_protocol::NetworkMessage &networkMessage)
{
    using namespace client_server_protocol;
    if (networkMessage.type() != NetworkMessageType::TextMessageCreatedEvent)
        return;
    TextMessagePane *pane = textMessagePane();
    if (!pane)
        return;
    const TextMessage &message = static_cast<const TextMessageCreatedEvent &>(networkMessage).textMessage();
    // Only the user's own messages scroll the pane, so that a message from someone else does not
    // move the reader away from the current position.
    if (message.roomId() != m_roomId || message.userId() != m_viewContext->model()->myUserId())
        return;
    // The main thread takes any parent id of 0 or below, not just its own -1. A message with
    // parent 57 belongs only to the discussion with parent id 57.
    const bool belongs = isRoomMainMessenger() ? message.parentTextMessageId() <= 0
                                               : message.parentTextMessageId() == m_parentTextMessageId;
    // Waits one event-loop turn so that the other receivers of this network message can run before
    // the pane scrolls to the end. The pane is the context, so its destruction cancels the call.
    if (belongs)
        QTimer::singleShot(0, pane, [pane] { pane->scrollDown(); });
}

} // namespace room_widget_impl
