/*
 * Sets up a round button without text or focus that owns its SnippingToolAction, so the action is
 * destroyed with the button.
 */
#include "impl/ShowSnippingToolButton.h"

#include "impl/SnippingToolAction.h"
#include "widgets/button/MButtonStyle.h"

namespace text_message_editor_view_impl {

ShowSnippingToolButton::ShowSnippingToolButton(TextMessageEditorViewImpl *composer, QWidget *parent) : MButton(parent)
{
    setStyle(MButtonStyleRound::global());
    setFocusPolicy(Qt::NoFocus);
    setTextVisible(false);
    setAction(new SnippingToolAction(composer, this));
}

} // namespace text_message_editor_view_impl
