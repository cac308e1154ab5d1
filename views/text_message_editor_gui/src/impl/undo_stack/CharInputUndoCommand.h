#pragma once

#include "impl/undo_stack/UndoCommandBase.h"

#include <QString>

namespace text_message_editor_gui_impl {

// Typed characters: one command per run of characters typed one after another.
class CharInputUndoCommand : public UndoCommandBase
{
public:
    // Takes the character that the document shows at the position.
    CharInputUndoCommand(int position, UndoStack *stack, UndoCommandBase *parent = nullptr);

    UndoCommandBase *clone() const override { return new CharInputUndoCommand(*this); }
    bool mergeWith(const UndoCommandBase *other) override;
    int id() const override { return 1; }

    int position() const { return m_position; }
    const QString &text() const { return m_text; }

protected:
    CharInputUndoCommand(const CharInputUndoCommand &other) = default;

    void doUndo() override;
    void doRedo() override;

private:
    int m_position;
    QString m_text;
};

} // namespace text_message_editor_gui_impl
