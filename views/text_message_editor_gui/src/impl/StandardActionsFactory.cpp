/*
 * Turns a standard action's identifier into a new action object bound to the factory's edit
 * control.
 */
#include "impl/StandardActionsFactory.h"

#include "impl/StandardActions.h"

namespace text_message_editor_gui_impl {

// Nothing is cached: asking twice for Cut gives two independent CutAction objects.
MAction *StandardActionsFactory::create(TextMessageEditor::StandardAction action, QObject *parent) const
{
    switch (action) {
    case TextMessageEditor::Cut:
        return new CutAction(m_editor, parent);
    case TextMessageEditor::Copy:
        return new CopyAction(m_editor, parent);
    case TextMessageEditor::Paste:
        return new PasteAction(m_editor, parent);
    case TextMessageEditor::Undo:
        return new UndoAction(m_editor, parent);
    case TextMessageEditor::Redo:
        return new RedoAction(m_editor, parent);
    case TextMessageEditor::SelectAll:
        return new SelectAllAction(m_editor, parent);
    }
    // The switch has no default, so compilers can warn about an enumerator without a case.
    return nullptr;
}

} // namespace text_message_editor_gui_impl
