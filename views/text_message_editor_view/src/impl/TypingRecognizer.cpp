/*
 * Turns text changes in the composer's editor into typing reports for the room. Each change leads
 * to setTypingStatus(), which also runs the idle timer; the timer's timeout and the destructor
 * come back to the same method with false.
 */
#include "impl/TypingRecognizer.h"

#include "Model.h"
#include "RoomPool.h"
#include "TextMessage.h"
#include "TextMessageEditor.h"
#include "ViewContext.h"
#include "impl/TextMessageEditorViewImpl.h"
#include "time_util/GreenTimer.h"
#include "typing/TypingStates.h"

namespace text_message_editor_view_impl {

TypingRecognizer::TypingRecognizer(TextMessageEditorViewImpl *composer)
    : QObject(composer), m_composer(composer), m_idleTimer(new GreenTimer(this))
{
    m_idleTimer->setInterval(IdleTimeoutMs);
    m_idleTimer->setSingleShot(true);
    connect(m_idleTimer, &GreenTimer::timeout, this, &TypingRecognizer::onTypingTimeout);
    connect(composer->editor(), &TextMessageEditor::textChanged, this, &TypingRecognizer::onTextChanged);
}

TypingRecognizer::~TypingRecognizer()
{
    setTypingStatus(false);
}

void TypingRecognizer::onTextChanged()
{
    TextMessageEditor *editor = m_composer->editor();
    // Both conditions count: text that arrives without an undo step is not reported as typing, and
    // neither is an edit that leaves the editor empty.
    setTypingStatus(editor->isUndoAvailable() && !editor->text().isEmpty());
}

void TypingRecognizer::onTypingTimeout()
{
    setTypingStatus(false);
}

void TypingRecognizer::setTypingStatus(bool isTyping)
{
    // Each typing change starts the wait again, so the timeout comes only after a pause.
    if (isTyping)
        m_idleTimer->start();
    else
        m_idleTimer->stop();
    const qint64 parentId = m_composer->parentTextMessageId();
    CRoom *room = m_composer->viewContext()->model()->roomPool()->getOrCreateCRoom(m_composer->roomId());
    // Every call is passed on, even if the state is the same as before. A parent id that is not
    // defined goes out as 0.
    room->localTypingStates()->onTypingStateChangedInLocalTextMessageEditor(
        isTyping, m_composer->editingTextMessageId(), TextMessage::isParentTextMessageIdDefined(parentId) ? parentId : 0);
}

} // namespace text_message_editor_view_impl
