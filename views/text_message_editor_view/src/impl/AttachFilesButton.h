#pragma once

#include "widgets/button/MButton.h"

namespace text_message_editor_view_impl {

class TextMessageEditorViewImpl;

// The composer tool bar's the attach-files button, bound to a new "Attach Files" action.
class AttachFilesButton : public MButton
{
    Q_OBJECT

public:
    AttachFilesButton(TextMessageEditorViewImpl *composer, QWidget *parent);
};

} // namespace text_message_editor_view_impl
