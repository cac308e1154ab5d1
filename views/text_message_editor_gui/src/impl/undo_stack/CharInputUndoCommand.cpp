/*
 * Keeps a run of typed characters and takes it out of, or puts it back into, both the document and
 * the text model. The constructor reads its character from the document, which already shows it,
 * so the first redo only brings the model level. Later undos and redos change both at the same
 * position.
 */
#include "impl/undo_stack/CharInputUndoCommand.h"

#include "impl/StringWithEmoticons.h"
#include "impl/Utils.h"

#include <QTextCursor>

namespace text_message_editor_gui_impl {

CharInputUndoCommand::CharInputUndoCommand(int position, UndoStack *stack, UndoCommandBase *parent)
    : UndoCommandBase(stack, CharInputCommand, parent)
    , m_position(position)
{
    QTextCursor cursor(document());
    Utils::select(&cursor, position, position + 1);
    m_text = cursor.selectedText();
}

bool CharInputUndoCommand::mergeWith(const UndoCommandBase *other)
{
    if (childCount() > 0 || other->childCount() > 0 || other->type() != CharInputCommand)
        return false;
    const auto *next = static_cast<const CharInputUndoCommand *>(other);
    // Only a single character right behind the run joins: with "ab" at 5, a "c" at 7 gives "abc",
    // while one at 6 is refused.
    if (next->m_text.size() != 1 || next->m_position != m_position + m_text.size())
        return false;
    m_text += next->m_text;
    return true;
}

void CharInputUndoCommand::doRedo()
{
    stringPtr()->insert(m_position, StringWithEmoticons(m_text));
    if (isFirstRedo())
        return;
    QTextCursor cursor(document());
    cursor.setPosition(m_position);
    cursor.insertText(m_text);
}

void CharInputUndoCommand::doUndo()
{
    stringPtr()->remove(m_position, m_text.size());
    QTextCursor cursor(document());
    Utils::select(&cursor, m_position, m_position + int(m_text.size()));
    cursor.removeSelectedText();
}

} // namespace text_message_editor_gui_impl
