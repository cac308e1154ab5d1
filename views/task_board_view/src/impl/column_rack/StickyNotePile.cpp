/*
 * Holds the notes of one status and rebuilds them at each fill without rebuilding the widgets that
 * can be kept. setStickyNotes moves the existing note widgets into a pool of spares, replaces all
 * items with sorted new ones, and restores the scroll position. Items that come into view claim
 * their widget from the pool by message id, and what is left at the end is deleted.
 */
#include "impl/column_rack/StickyNotePile.h"

#include "Model.h"
#include "ViewContext.h"
#include "impl/TaskBoardConfig.h"
#include "impl/column_rack/DragAndDropRoutine.h"
#include "impl/column_rack/StickyNoteItem.h"
#include "impl/column_rack/StickyNoteItemSortComparator.h"
#include "impl/column_rack/sticky_note_widget/StickyNoteWidget.h"

#include <algorithm>

namespace task_board_view_impl {

// The routine is a child of the pile and goes with it. Its constructor already works on the pile,
// which is possible here because the base widget is built first.
StickyNotePile::StickyNotePile(IssueStatus issueStatus, ViewContext *viewContext, QWidget *parent)
    : PileWidget(parent)
    , m_issueStatus(issueStatus)
    , m_viewContext(viewContext)
    , m_dragAndDropRoutine(new DragAndDropRoutine(this))
{
}

void StickyNotePile::setStickyNotes(const FlatSet<qint64> &textMessageIds,
                                    std::shared_ptr<const QHash<qint64, TextMessage>> textMessages)
{
    // Remembered before the items go and set again after the new layout, so a refresh does not
    // throw the reader back to the top.
    const int offset = verticalOffset();
    for (PileWidgetItem *item : items()) {
        auto *noteItem = static_cast<StickyNoteItem *>(item);
        // The widget must leave its item before clear(), or it would be deleted along with it.
        // Items out of view have none to give.
        if (auto *note = qobject_cast<StickyNoteWidget *>(noteItem->takeWidget()))
            m_spareNotes.insert(noteItem->textMessageId(), note);
    }
    clear();
    // From here on this local list hides the method items() of the same name.
    QList<StickyNoteItem *> items;
    items.reserve(textMessageIds.size());
    for (const qint64 id : textMessageIds)
        items.append(new StickyNoteItem(id, m_viewContext, this));

    const TaskBoardConfig &config = TaskBoardConfig::getFrom(m_viewContext->profile());
    const StickyNoteItemSortComparator comparator(m_viewContext->model()->engine(),
                                                  IssueSortCriterion::fromInt(config.m_sortCriterion),
                                                  config.m_sortOrder, std::move(textMessages));
    // Stable over the id order, so equal notes keep their places across refreshes.
    std::stable_sort(items.begin(), items.end(), comparator);

    // A list of derived pointers does not convert to a list of base pointers, so it is copied
    // through iterators.
    appendItems(QList<PileWidgetItem *>(items.cbegin(), items.cend()));
    relayoutItems();
    setVerticalOffset(offset);
    // The pool is swept only after layout and scrolling, so that items entering the view in those
    // steps can still claim their widgets. A QPointer is null if its note has died meanwhile, and
    // deleting null does nothing.
    for (const QPointer<StickyNoteWidget> &spare : std::as_const(m_spareNotes))
        delete spare.data();
    m_spareNotes.clear();
}

StickyNoteWidget *StickyNotePile::takeSpareNote(qint64 textMessageId)
{
    // Taking removes the entry, which saves the claimed note from the sweep; an unknown id gives
    // null.
    return m_spareNotes.take(textMessageId).data();
}

StickyNoteWidget *StickyNotePile::findStickyNoteWidgetByTextMessageId(qint64 textMessageId) const
{
    // Null has two meanings here: no item has the id, or the item has no widget because it is out
    // of view.
    for (PileWidgetItem *item : items()) {
        if (static_cast<StickyNoteItem *>(item)->textMessageId() == textMessageId)
            return qobject_cast<StickyNoteWidget *>(item->widget());
    }
    return nullptr;
}

QList<qint64> StickyNotePile::textMessageIds() const
{
    // The ids come in the order shown, not in id order.
    QList<qint64> ids;
    ids.reserve(items().size());
    for (PileWidgetItem *item : items())
        ids.append(static_cast<StickyNoteItem *>(item)->textMessageId());
    return ids;
}

} // namespace task_board_view_impl
