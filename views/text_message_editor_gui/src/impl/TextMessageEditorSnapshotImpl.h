#pragma once

#include "impl/undo_stack/UndoStackSnapshot.h"

#include "time_util/IndexRange.h"

#include <QAtomicInt>

#include <memory>

namespace text_message_editor_gui_impl {

// The shared part of a snapshot handle: never changed after it is made, freed by the
// handle that drops the last reference.
class TextMessageEditorSnapshotImpl
{
public:
    TextMessageEditorSnapshotImpl(std::unique_ptr<const UndoStackSnapshot> undoStackSnapshot,
                                  const IndexRange &selection, bool monospaced)
        : m_undoStackSnapshot(std::move(undoStackSnapshot))
        , m_selection(selection)
        , m_monospaced(monospaced)
    {
    }
    Q_DISABLE_COPY_MOVE(TextMessageEditorSnapshotImpl)

    const std::unique_ptr<const UndoStackSnapshot> &undoStackSnapshot() const { return m_undoStackSnapshot; }
    const IndexRange &selection() const { return m_selection; }
    bool isMonospaced() const { return m_monospaced; }

    void ref() { m_refCount.ref(); }
    // False when this was the last reference.
    bool deref() { return m_refCount.deref(); }

private:
    QAtomicInt m_refCount{1};
    const std::unique_ptr<const UndoStackSnapshot> m_undoStackSnapshot;
    const IndexRange m_selection;
    const bool m_monospaced;
};

} // namespace text_message_editor_gui_impl
