#pragma once

#include "widgets/pile/PileWidgetItem.h"

class ViewContext;

namespace task_board_view_impl {

class StickyNotePile;

// One issue in a column's pile; its note widget exists only while it is in view.
class StickyNoteItem : public PileWidgetItem
{
public:
    StickyNoteItem(qint64 textMessageId, ViewContext *viewContext, StickyNotePile *pile);

    qint64 textMessageId() const { return m_textMessageId; }

    // 180 dip at most, two thirds of the width below that.
    int heightForWidth(int width) const override;
    void onViewportEnter() override;
    // Gives the note widget up (null when there is none); the item no longer deletes it.
    QWidget *takeWidget();

private:
    qint64 m_textMessageId;
    ViewContext *m_viewContext;
};

} // namespace task_board_view_impl
