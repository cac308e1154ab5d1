#pragma once

#include "impl/StringWithEmoticons.h"
#include "impl/undo_stack/UndoCommandBase.h"

namespace text_message_editor_gui_impl {

// Removed text; runs of Backspace or Delete presses merge into one command.
class TextDeleteUndoCommand : public UndoCommandBase
{
public:
    // Takes the removed text, emoticons included, from the stack's text model.
    TextDeleteUndoCommand(int position, int removed, UndoStack *stack, UndoCommandBase *parent = nullptr);

    UndoCommandBase *clone() const override { return new TextDeleteUndoCommand(*this); }
    bool mergeWith(const UndoCommandBase *other) override;
    int id() const override { return 2; }

    int position() const { return m_position; }
    const StringWithEmoticons &removedText() const { return m_removed; }

protected:
    TextDeleteUndoCommand(const TextDeleteUndoCommand &other) = default;

    void doUndo() override;
    void doRedo() override;

private:
    int m_position;
    StringWithEmoticons m_removed;
};

} // namespace text_message_editor_gui_impl
