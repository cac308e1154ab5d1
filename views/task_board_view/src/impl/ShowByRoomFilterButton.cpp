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
    if (!dialog)
        return;
    // The dialog may serve another view until now: its connections go before the
    // board's rooms are loaded into it.
    dialog->setOpener(this);
    dialog->setControlsVisible(false);
    SelectRoomsWidget *picker = dialog->selectRoomsWidget();
    picker->setRoomsSortOrder(SelectRoomsWidget::ByName);
    picker->setRoomsSelected(TaskBoardConfig::getFrom(m_viewContext->profile()).m_selectedRoomIds);
    connect(picker, &SelectRoomsWidget::selectedRoomIdsChanged, this, &ShowByRoomFilterButton::onSelectedRoomIdsChanged);
}

void ShowByRoomFilterButton::onSelectedRoomIdsChanged()
{
    auto *picker = qobject_cast<SelectRoomsWidget *>(sender());
    if (!picker)
        return;
    TaskBoardConfig config = TaskBoardConfig::getFrom(m_viewContext->profile());
    config.m_selectedRoomIds = picker->selectedRoomIds();
    config.saveTo(m_viewContext->profile());
}

} // namespace task_board_view_impl
