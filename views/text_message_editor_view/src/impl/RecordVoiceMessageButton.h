#pragma once

#include "widgets/button/MButton.h"

namespace text_message_editor_view_impl {

class TextMessageEditorViewImpl;

// The composer tool bar's the microphone button, bound to the composer's voice message action.
class RecordVoiceMessageButton : public MButton
{
    Q_OBJECT

public:
    RecordVoiceMessageButton(TextMessageEditorViewImpl *composer, QWidget *parent);
};

} // namespace text_message_editor_view_impl
