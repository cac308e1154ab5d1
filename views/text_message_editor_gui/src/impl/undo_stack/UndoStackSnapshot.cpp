/*
 * Clones every command on construction and deletes the clones on destruction, so undoing, merging
 * or dropping commands in the source stack leaves the snapshot unchanged.
 */
#include "impl/undo_stack/UndoStackSnapshot.h"

#include "impl/undo_stack/UndoCommandBase.h"

namespace text_message_editor_gui_impl {

UndoStackSnapshot::UndoStackSnapshot(const StringWithEmoticons &model, const QList<UndoCommandBase *> &commands,
                                     int index)
    : m_model(model)
    , m_index(index)
{
    m_commands.reserve(commands.size());
    for (const UndoCommandBase *command : commands)
        m_commands.append(command->clone());
}

UndoStackSnapshot::~UndoStackSnapshot()
{
    qDeleteAll(m_commands);
}

} // namespace text_message_editor_gui_impl
