#pragma once

#include "impl/StringWithEmoticons.h"

#include <QList>

namespace text_message_editor_gui_impl {

class UndoCommandBase;

// A copy of an undo stack: its text model, clones of all its commands (the redo part
// included) and the number of applied ones. Restoring clones the commands again, so one
// snapshot can be restored any number of times.
class UndoStackSnapshot
{
public:
    UndoStackSnapshot(const StringWithEmoticons &model, const QList<UndoCommandBase *> &commands, int index);
    ~UndoStackSnapshot();
    Q_DISABLE_COPY_MOVE(UndoStackSnapshot)

    const StringWithEmoticons &model() const { return m_model; }
    const QList<UndoCommandBase *> &commands() const { return m_commands; }
    int index() const { return m_index; }

private:
    const StringWithEmoticons m_model;
    QList<UndoCommandBase *> m_commands;
    const int m_index;
};

} // namespace text_message_editor_gui_impl
