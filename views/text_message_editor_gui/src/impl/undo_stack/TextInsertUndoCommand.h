#pragma once

#include "impl/StringWithEmoticons.h"
#include "impl/undo_stack/UndoCommandBase.h"

namespace text_message_editor_gui_impl {

// Text that replaced a range (possibly empty): pastes, insertions, typing over a selection,
// input-method commits. Never merges.
class TextInsertUndoCommand : public UndoCommandBase
{
public:
    // Takes the removed text from the stack's text model and the added text from the
    // document, which already shows it.
    TextInsertUndoCommand(int position, int removed, int added, UndoStack *stack, UndoCommandBase *parent = nullptr);

    UndoCommandBase *clone() const override { return new TextInsertUndoCommand(*this); }

    int position() const { return m_position; }
    const StringWithEmoticons &removedText() const { return m_removed; }
    const StringWithEmoticons &addedText() const { return m_added; }

protected:
    TextInsertUndoCommand(const TextInsertUndoCommand &other) = default;

    void doUndo() override;
    void doRedo() override;

private:
    // Puts `to` in the place of `from` at the position, in the model and, unless
    // modelOnly, in the document.
    void exchange(const StringWithEmoticons &from, const StringWithEmoticons &to, bool modelOnly);

    int m_position;
    StringWithEmoticons m_removed;
    StringWithEmoticons m_added;
};

} // namespace text_message_editor_gui_impl
