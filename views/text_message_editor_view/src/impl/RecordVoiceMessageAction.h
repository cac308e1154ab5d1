#pragma once

#include "InteractiveAction.h"

namespace text_message_editor_view_impl {

class TextMessageEditorViewImpl;

// The composer's checkable microphone: checked while a voice message is recorded.
class RecordVoiceMessageAction : public InteractiveAction
{
    Q_OBJECT

public:
    // The composer's one action, created as its child on first use.
    static RecordVoiceMessageAction *instance(TextMessageEditorViewImpl *composer);

    explicit RecordVoiceMessageAction(TextMessageEditorViewImpl *composer);

    void onTriggered() override;
    void updateIcon();
    void updateText();

private:
    TextMessageEditorViewImpl *m_composer;
};

} // namespace text_message_editor_view_impl
