/*
 * Replaces one piece of text by another at a fixed position, in the text model and the document.
 * Undo and redo are the same exchange with the two pieces swapped. The constructor needs the model
 * from before the change and the document from after it, which is why the first redo updates the
 * model only.
 */
#include "impl/undo_stack/TextInsertUndoCommand.h"

#include "impl/Utils.h"

#include <QTextCursor>

namespace text_message_editor_gui_impl {

TextInsertUndoCommand::TextInsertUndoCommand(int position, int removed, int added, UndoStack *stack,
                                             UndoCommandBase *parent)
    : UndoCommandBase(stack, TextInsertCommand, parent)
    , m_position(position)
    , m_removed(stringPtr()->mid(position, removed))
{
    if (added != 0) {
        QTextCursor cursor(document());
        Utils::select(&cursor, position, position + added);
        m_added = StringWithEmoticons::fromSelection(cursor);
    }
}

void TextInsertUndoCommand::exchange(const StringWithEmoticons &from, const StringWithEmoticons &to, bool modelOnly)
{
    if (!from.text.isEmpty())
        stringPtr()->replace(m_position, from.text.size(), to);
    else
        stringPtr()->insert(m_position, to);
    if (modelOnly)
        return;
    QTextCursor cursor(document());
    // The selection covers what is there now: with "xyz" put over "ab" at 4, redo selects 4 to 6
    // and undo 4 to 7.
    Utils::select(&cursor, m_position, m_position + int(from.text.size()));
    StringWithEmoticons::insertStringInDocument(cursor, to);
}

void TextInsertUndoCommand::doRedo()
{
    exchange(m_removed, m_added, isFirstRedo());
}

void TextInsertUndoCommand::doUndo()
{
    exchange(m_added, m_removed, false);
}

} // namespace text_message_editor_gui_impl
