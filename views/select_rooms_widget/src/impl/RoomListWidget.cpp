/*
 * Fills the menu's list from the view model. Each change of the offered rooms or of the search
 * phrase runs refresh, which rebuilds all rows in the order of roomIdsToSelect().
 */
#include "impl/RoomListWidget.h"

#include "Engine.h"
#include "Model.h"
#include "Room.h"
#include "RoomEngine.h"
#include "ViewContext.h"
#include "impl/RoomPileItems.h"
#include "impl/ViewModel.h"

namespace select_rooms_widget_impl {

RoomListWidget::RoomListWidget(ViewModel *viewModel, QWidget *parent)
    : PickerList(parent)
    , m_viewModel(viewModel)
{
    connect(viewModel, &ViewModel::roomIdsToSelectChanged, this, &RoomListWidget::refresh);
    connect(viewModel, &ViewModel::searchPhraseChanged, this, &RoomListWidget::refresh);
    refresh();
}

void RoomListWidget::refresh()
{
    const RoomEngine *rooms = m_viewModel->viewContext()->model()->engine()->roomEngine();
    QList<PileWidgetItem *> items;
    for (const qint64 roomId : m_viewModel->roomIdsToSelect()) {
        const Room room = rooms->findRoomByRoomId(roomId);
        // An id the engine no longer resolves gives a null room and is skipped, so it gets no row
        // and cannot keep the "not found" row away.
        if (!room.isNull() && m_viewModel->matches(room.roomName()))
            items.append(new RoomListWidgetItem(this, m_viewModel, roomId));
    }
    if (items.isEmpty())
        items.append(new NoRoomsFoundItem(this));
    replaceItems(items);
}

} // namespace select_rooms_widget_impl
