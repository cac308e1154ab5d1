/*
 * Counts the chosen rooms in a button's label and opens the rooms dialog on a click. onClicked
 * fetches the dialog, sets it up and registers the button as its opener; from then on a changed
 * selection arrives in onSelectedRoomIdsChanged, which writes it to the profile's TaskBoardConfig.
 */
#include "impl/ShowByRoomFilterButton.h"

#include "SelectRoomsDialog.h"
#include "SelectRoomsWidget.h"
#include "ViewContext.h"
#include "application_config/Profile.h"
#include "impl/Msg.h"
#include "impl/TaskBoardConfig.h"

namespace task_board_view_impl {

ShowByRoomFilterButton::ShowByRoomFilterButton(ViewContext *viewContext, QWidget *parent)
    : FilterButtonBase(viewContext, parent)
{
    adjust();
}

void ShowByRoomFilterButton::adjust()
{
    setCountText(Msg::rooms_prefix(), TaskBoardConfig::getFrom(m_viewContext->profile()).m_selectedRoomIds.size());
}

void ShowByRoomFilterButton::onClicked()
{
    SelectRoomsDialog *dialog = SelectRoomsDialog::popup(m_viewContext);
    // Without a dialog the click has no effect.
    if (!dialog)
        return;
    dialog->setControlsVisible(false);
    dialog->selectRoomsWidget()->setRoomsSortOrder(SelectRoomsWidget::ByName);
    // The dialog may have served another view until now: it drops that view's connection
    // before the board's rooms are loaded into it.
    dialog->setOpener(this, TaskBoardConfig::getFrom(m_viewContext->profile()).m_selectedRoomIds,
                      [this](const FlatSet<qint64> &roomIds) { onSelectedRoomIdsChanged(roomIds); });
}

void ShowByRoomFilterButton::onSelectedRoomIdsChanged(const FlatSet<qint64> &roomIds)
{
    // Read afresh for each change, so a sort or filter saved while the dialog is open isn't
    // overwritten with an older value.
    TaskBoardConfig config = TaskBoardConfig::getFrom(m_viewContext->profile());
    config.m_selectedRoomIds = roomIds;
    config.saveTo(m_viewContext->profile());
}

} // namespace task_board_view_impl
