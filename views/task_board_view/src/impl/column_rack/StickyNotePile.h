#pragma once

#include "IssueStatus.h"
#include "TextMessage.h"
#include "prime/FlatSet.h"
#include "widgets/pile/PileWidget.h"

#include <QHash>
#include <QPointer>

#include <memory>

class ViewContext;

namespace task_board_view_impl {

class DragAndDropRoutine;
class StickyNoteWidget;

// The notes of one column, sorted by the profile's sort, with note widgets for the
// items in view only; a drop target for notes of other columns.
class StickyNotePile : public PileWidget
{
    Q_OBJECT

public:
    StickyNotePile(IssueStatus issueStatus, ViewContext *viewContext, QWidget *parent);

    IssueStatus issueStatus() const { return m_issueStatus; }
    ViewContext *viewContext() const { return m_viewContext; }
    DragAndDropRoutine *dragAndDropRoutine() const { return m_dragAndDropRoutine; }

    // Replaces every note, keeping the scroll position. Equal notes keep the order of
    // their ids. The messages, when given, supply the sort keys without further reads.
    void setStickyNotes(const FlatSet<qint64> &textMessageIds,
                        std::shared_ptr<const QHash<qint64, TextMessage>> textMessages = nullptr);
    // Null when there is no such item or it is out of view.
    StickyNoteWidget *findStickyNoteWidgetByTextMessageId(qint64 textMessageId) const;
    // The ids of the items in pile order.
    QList<qint64> textMessageIds() const;
    // A note of the previous fill that its id's new item takes over, or null.
    StickyNoteWidget *takeSpareNote(qint64 textMessageId);

private:
    IssueStatus m_issueStatus;
    ViewContext *m_viewContext;
    DragAndDropRoutine *m_dragAndDropRoutine;
    // During a fill, the notes of the previous items by id: notes that stay in view are
    // moved, not built again.
    QHash<qint64, QPointer<StickyNoteWidget>> m_spareNotes;
};

} // namespace task_board_view_impl
