/*
 * Supplies the rows of the room table and the menu's list. A row object holds only the data it
 * needs, such as ids or a room type, and its widget is made on the viewport when the row comes
 * into view.
 */
#include "impl/RoomPileItems.h"

#include "dpi/DpiInfo.h"
#include "impl/Msg.h"
#include "impl/RoomTypeLabelWidget.h"
#include "impl/RoomWidget.h"
#include "impl/RoomsRowWidget.h"
#include "widgets/pile/PileWidget.h"

#include <QLabel>

namespace select_rooms_widget_impl {

RoomTypeLabelItem::RoomTypeLabelItem(PileWidget *pile, RoomType roomType)
    : PileWidgetItem(pile)
    , m_roomType(roomType)
{
}

void RoomTypeLabelItem::onViewportEnter()
{
    // onViewportEnter can run again while the widget still exists, so one is made only if there is
    // none.
    if (!widget())
        setWidget(new RoomTypeLabelWidget(m_roomType, pileWidget()->viewport()));
}

RoomsRowItem::RoomsRowItem(PileWidget *pile, ViewModel *viewModel, int columnCount, const QList<qint64> &roomIds)
    : PileWidgetItem(pile)
    , m_viewModel(viewModel)
    , m_columnCount(columnCount)
    , m_roomIds(roomIds)
{
}

void RoomsRowItem::onViewportEnter()
{
    if (!widget())
        setWidget(new RoomsRowWidget(m_viewModel, m_columnCount, m_roomIds, pileWidget()->viewport()));
}

RoomListWidgetItem::RoomListWidgetItem(PileWidget *pile, ViewModel *viewModel, qint64 roomId)
    : PickerListItem(pile)
    , m_viewModel(viewModel)
    , m_roomId(roomId)
{
}

QWidget *RoomListWidgetItem::createWidget(QWidget *viewport) const
{
    return new RoomWidget(m_viewModel, m_roomId, viewport);
}

NoRoomsFoundItem::NoRoomsFoundItem(PileWidget *pile)
    : PileWidgetItem(pile)
{
}

int NoRoomsFoundItem::heightForWidth(int) const
{
    // The height is fixed and ignores the width, so it is known before the label exists; the 64
    // dip are scaled to the pile's screen.
    return DpiInfo(pileWidget()).dipToLogicalY(64);
}

void NoRoomsFoundItem::onViewportEnter()
{
    if (widget())
        return;
    auto *label = new QLabel(Msg::no_chat_rooms_found(), pileWidget()->viewport());
    label->setAlignment(Qt::AlignCenter);
    setWidget(label);
}

} // namespace select_rooms_widget_impl
