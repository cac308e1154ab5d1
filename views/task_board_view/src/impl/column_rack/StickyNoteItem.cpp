/*
 * Stands for one issue in a pile and gets a note widget when it scrolls into view. On entry it
 * first asks the pile for a widget left over from the previous fill and builds a new one only if
 * there is none; takeWidget is how the pile collects those leftovers.
 */
#include "impl/column_rack/StickyNoteItem.h"

#include "dpi/DpiInfo.h"
#include "impl/column_rack/DragAndDropRoutine.h"
#include "impl/column_rack/StickyNotePile.h"
#include "impl/column_rack/sticky_note_widget/StickyNoteWidget.h"

#include <algorithm>

namespace task_board_view_impl {

StickyNoteItem::StickyNoteItem(qint64 textMessageId, ViewContext *viewContext, StickyNotePile *pile)
    : PileWidgetItem(pile)
    , m_textMessageId(textMessageId)
    , m_viewContext(viewContext)
{
}

int StickyNoteItem::heightForWidth(int width) const
{
    // At a scale of 1, a width of 240 gives 160, and from 270 on the height stays at 180.
    return std::min(DpiInfo(pileWidget()).dipToLogicalY(180), width * 2 / 3);
}

void StickyNoteItem::onViewportEnter()
{
    if (widget())
        return;
    auto *pile = static_cast<StickyNotePile *>(pileWidget());
    // A spare note was built for the same pile, so its dragStarted is already connected;
    // connecting it again would start each drag twice.
    if (StickyNoteWidget *spare = pile->takeSpareNote(m_textMessageId)) {
        setWidget(spare);
        return;
    }
    auto *note = new StickyNoteWidget(m_textMessageId, m_viewContext, pile->viewport());
    setWidget(note);
    // Queued: the drag starts after the note's own mouse handling has returned.
    QObject::connect(note, &StickyNoteWidget::dragStarted, pile->dragAndDropRoutine(),
                     &DragAndDropRoutine::onDragStarted, Qt::QueuedConnection);
}

QWidget *StickyNoteItem::takeWidget()
{
    QWidget *taken = widget();
    setWidget(nullptr);
    return taken;
}

} // namespace task_board_view_impl
