/*
 * Keeps removed text with its emoticons, and puts it back or removes it again in both the text
 * model and the document. The document has already lost the text when the command is made, so the
 * constructor copies it from the model, which must still hold it. The first redo then cuts it from
 * the model alone.
 */
#include "impl/undo_stack/TextDeleteUndoCommand.h"

#include "impl/Utils.h"

#include <QTextCursor>

namespace text_message_editor_gui_impl {

TextDeleteUndoCommand::TextDeleteUndoCommand(int position, int removed, UndoStack *stack, UndoCommandBase *parent)
    : UndoCommandBase(stack, TextDeleteCommand, parent)
    , m_position(position)
    , m_removed(stringPtr()->mid(position, removed))
{
}

bool TextDeleteUndoCommand::mergeWith(const UndoCommandBase *other)
{
    if (childCount() > 0 || other->childCount() > 0 || other->type() != TextDeleteCommand)
        return false;
    const auto *next = static_cast<const TextDeleteUndoCommand *>(other);
    if (next->m_removed.text.size() != 1)
        return false;
    // Delete keeps the position, so the new character stood behind the run.
    if (next->m_position == m_position) {
        m_removed.append(next->m_removed);
        return true;
    }
    // Backspace moves left: "c" removed at 2, then "b" at 1, become "bc" at 1.
    if (m_position == next->m_position + 1) {
        m_position = next->m_position;
        m_removed.prepend(next->m_removed);
        return true;
    }
    return false;
}

void TextDeleteUndoCommand::doRedo()
{
    stringPtr()->remove(m_position, m_removed.text.size());
    if (isFirstRedo())
        return;
    QTextCursor cursor(document());
    Utils::select(&cursor, m_position, m_position + int(m_removed.text.size()));
    cursor.removeSelectedText();
}

void TextDeleteUndoCommand::doUndo()
{
    stringPtr()->insert(m_position, m_removed);
    QTextCursor cursor(document());
    cursor.setPosition(m_position);
    StringWithEmoticons::insertStringInDocument(cursor, m_removed);
}

} // namespace text_message_editor_gui_impl
