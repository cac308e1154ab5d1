/*
 * Handles the pane's keyboard input from an event filter: copying and selecting through the
 * selection engine, stepping through search hits, and scrolling the list. A key press is tested in
 * that order and the first match ends the handling. Whether the handler accepted the event decides
 * if the pane still receives it.
 */
#include "impl/KeyEventsHandler.h"

#include "Model.h"
#include "RoomPool.h"
#include "ViewContext.h"
#include "impl/SelectionEngine.h"
#include "impl/TextMessagePaneImpl.h"
#include "impl/text_message_stack_view/TextMessageStackView.h"
#include "search/TextMessageSearch.h"
#include "search/TextMessageSearchTypes.h"

#include <QAbstractSlider>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>

namespace text_message_pane_impl {

namespace {

struct ScrollKey
{
    int key;
    QAbstractSlider::SliderAction action;
};

// Shift turns the same action to the horizontal axis, so Shift+Home goes to the left end and Home
// alone to the top.
constexpr ScrollKey ScrollKeys[] = {
    {Qt::Key_Home, QAbstractSlider::SliderToMinimum},    {Qt::Key_End, QAbstractSlider::SliderToMaximum},
    {Qt::Key_Up, QAbstractSlider::SliderSingleStepSub},  {Qt::Key_Down, QAbstractSlider::SliderSingleStepAdd},
    {Qt::Key_PageUp, QAbstractSlider::SliderPageStepSub}, {Qt::Key_PageDown, QAbstractSlider::SliderPageStepAdd},
};

} // namespace

KeyEventsHandler::KeyEventsHandler(TextMessagePaneImpl *pane, QObject *parent)
    : QObject(parent)
    , m_pane(pane)
{
    m_pane->installEventFilter(this);
}

bool KeyEventsHandler::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_pane)
        return false;
    if (event->type() == QEvent::KeyPress) {
        // Key events arrive accepted, so the mark is cleared first; otherwise the filter would
        // swallow keys that no branch handled.
        event->setAccepted(false);
        keyPressEvent(static_cast<QKeyEvent *>(event));
        return event->isAccepted();
    }
    if (event->type() == QEvent::KeyRelease) {
        event->setAccepted(false);
        keyReleaseEvent(static_cast<QKeyEvent *>(event));
        return event->isAccepted();
    }
    return false;
}

void KeyEventsHandler::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Copy)) {
        event->accept();
        QApplication::clipboard()->setText(m_pane->selectionEngine()->selectedText(), QClipboard::Clipboard);
        return;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        event->accept();
        m_pane->selectionEngine()->selectAll();
        return;
    }
    // Keypad keys carry an extra modifier, which is dropped so that they compare like the main
    // ones. F3 works alone or with Shift; F3 with Ctrl matches nothing and passes through.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_F3 && (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier)) {
        event->accept();
        search(modifiers == Qt::ShiftModifier);
        return;
    }
    for (const ScrollKey &scrollKey : ScrollKeys) {
        if (event->key() == scrollKey.key) {
            const Qt::Orientation orientation = modifiers & Qt::ShiftModifier ? Qt::Horizontal : Qt::Vertical;
            // The event is not accepted here, so after scrolling it still travels on to the pane.
            m_pane->stackView()->performScrollingAction(orientation, scrollKey.action);
            return;
        }
    }
}

void KeyEventsHandler::keyReleaseEvent(QKeyEvent *)
{
}

// Moves the room's current search hit one step, back for Shift+F3 and forward for F3, and scrolls
// to its message. The position lives in the room's search object, not in this handler.
void KeyEventsHandler::search(bool backward) const
{
    TextMessageSearch *search =
        m_pane->viewContext()->model()->roomPool()->getOrCreateCRoom(m_pane->roomId())->textMessageSearch();
    search->setCurrentSearchResultIndex(search->currentSearchResultIndex() + (backward ? -1 : 1));
    // The index is read back rather than reused, so whatever the setter stored determines the hit.
    // Without a result there the list stays where it is.
    const TextMessageSearchResult *result = search->searchResultAt(search->currentSearchResultIndex());
    if (!result)
        return;
    // For a content hit the entity id is itself the message id. A file name hit is scrolled to
    // through the message id its own result type carries, and other hit types cause no scrolling.
    if (result->entityType() == TextMessageSearchEntityType::TextMessageContent) {
        m_pane->scrollToTextMessage(result->entityId());
    } else if (result->entityType() == TextMessageSearchEntityType::AttachmentFileName) {
        if (const auto *hit = dynamic_cast<const TextMessageSearchAttachmentFileNameResult *>(result))
            m_pane->scrollToTextMessage(hit->textMessageId());
    }
}

} // namespace text_message_pane_impl
