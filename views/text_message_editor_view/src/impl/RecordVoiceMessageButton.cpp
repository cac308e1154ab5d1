/*
 * Sets up a round button without text or focus and binds it to the recording action, which is the
 * composer's child and not the button's.
 */
#include "impl/RecordVoiceMessageButton.h"

#include "impl/RecordVoiceMessageAction.h"
#include "widgets/button/MButtonStyle.h"

namespace text_message_editor_view_impl {

RecordVoiceMessageButton::RecordVoiceMessageButton(TextMessageEditorViewImpl *composer, QWidget *parent)
    : MButton(parent)
{
    setStyle(MButtonStyleRound::global());
    setFocusPolicy(Qt::NoFocus);
    setTextVisible(false);
    setAction(RecordVoiceMessageAction::instance(composer));
}

} // namespace text_message_editor_view_impl
