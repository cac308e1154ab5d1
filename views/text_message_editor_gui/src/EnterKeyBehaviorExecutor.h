#pragma once

class QKeyEvent;
class TextMessageEditorViewConfig;

// Turns a key press into send, new line or neither, by the configured Enter-key behaviour.
class EnterKeyBehaviorExecutor
{
public:
    enum RequestedAction {
        SendMessage = 0,
        InsertNewLine = 1,
        // The setting claims the key for neither; the standard handling gets it.
        NoAction = 2,
    };

    EnterKeyBehaviorExecutor() = delete;

    // Looks at the Shift and Control modifiers only, not at the key.
    static RequestedAction requestedAction(const QKeyEvent *event, const TextMessageEditorViewConfig *config);
    // The key is Return or Enter and the behaviour asks to send.
    static bool isSendRequested(const QKeyEvent *event, const TextMessageEditorViewConfig *config);
    // The key is Return or Enter and the behaviour asks for a new line.
    static bool isNewLineRequested(const QKeyEvent *event, const TextMessageEditorViewConfig *config);
};
