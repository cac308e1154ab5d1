#pragma once

#include "widgets/button/MButton.h"

namespace text_message_editor_view_impl {

class TextMessageEditorViewImpl;

// The composer tool bar's the snipping button, bound to a new "Snipping Tool" action.
class ShowSnippingToolButton : public MButton
{
    Q_OBJECT

public:
    ShowSnippingToolButton(TextMessageEditorViewImpl *composer, QWidget *parent);
};

} // namespace text_message_editor_view_impl
