/*
 * Builds a round, textless button around its own new AttachFilesAction; it takes no focus, so a
 * click leaves the keyboard where it was.
 */
#include "impl/AttachFilesButton.h"

#include "impl/AttachFilesAction.h"
#include "widgets/button/MButtonStyle.h"

namespace text_message_editor_view_impl {

AttachFilesButton::AttachFilesButton(TextMessageEditorViewImpl *composer, QWidget *parent) : MButton(parent)
{
    setStyle(MButtonStyleRound::global());
    setFocusPolicy(Qt::NoFocus);
    setTextVisible(false);
    setAction(new AttachFilesAction(composer, this));
}

} // namespace text_message_editor_view_impl
