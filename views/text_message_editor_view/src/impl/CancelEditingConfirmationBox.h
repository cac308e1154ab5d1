#pragma once

#include "InteractiveConfirmationBox.h"

namespace text_message_editor_view_impl {

class TextMessageEditorViewImpl;

// Asks before the changes to a message being edited are thrown away.
class CancelEditingConfirmationBox : public InteractiveConfirmationBox
{
    Q_OBJECT

public:
    static CancelEditingConfirmationBox *popup(TextMessageEditorViewImpl *composer);

    explicit CancelEditingConfirmationBox(TextMessageEditorViewImpl *composer);

    static QString createTitle();
    static QString createText();
};

} // namespace text_message_editor_view_impl
