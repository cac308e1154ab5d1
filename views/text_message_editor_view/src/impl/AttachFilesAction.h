#pragma once

#include "InteractiveAction.h"

namespace text_message_editor_view_impl {

class TextMessageEditorViewImpl;

// "Attach Files": the file dialog, then the chosen files wait in the composer.
class AttachFilesAction : public InteractiveAction
{
    Q_OBJECT

public:
    AttachFilesAction(TextMessageEditorViewImpl *composer, QObject *parent);

    void onTriggered() override;

private:
    TextMessageEditorViewImpl *m_composer;
};

} // namespace text_message_editor_view_impl
