#pragma once

#include <QObject>

class GreenTimer;

namespace text_message_editor_view_impl {

class TextMessageEditorViewImpl;

// Tells the room's local typing states whether the composer's user is typing: on at a
// change that leaves text the user can undo, off when the control is emptied, after 2 s
// without a change and when the composer goes.
class TypingRecognizer : public QObject
{
public:
    static constexpr int IdleTimeoutMs = 2000;

    explicit TypingRecognizer(TextMessageEditorViewImpl *composer);
    ~TypingRecognizer() override;

    void setTypingStatus(bool isTyping);
    GreenTimer *idleTimer() const { return m_idleTimer; }

private:
    void onTextChanged();
    void onTypingTimeout();

    TextMessageEditorViewImpl *m_composer;
    GreenTimer *m_idleTimer;
};

} // namespace text_message_editor_view_impl
