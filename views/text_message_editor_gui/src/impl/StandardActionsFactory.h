#pragma once

#include "TextMessageEditor.h"

class MAction;
class QObject;

namespace text_message_editor_gui_impl {

// Makes the six standard edit actions of one edit control.
class StandardActionsFactory
{
public:
    explicit StandardActionsFactory(TextMessageEditor *editor)
        : m_editor(editor)
    {
    }

    // Owned by the parent; null for a value outside the enumeration.
    MAction *create(TextMessageEditor::StandardAction action, QObject *parent) const;

private:
    TextMessageEditor *m_editor;
};

} // namespace text_message_editor_gui_impl
