#pragma once

#include "PickerListRow.h"

namespace select_rooms_widget_impl {

class ViewModel;

// One row of the menu's list: the room's picture and name; a click toggles the room, and
// a selected room's row is tinted.
class RoomWidget : public PickerListRow
{
    Q_OBJECT

public:
    RoomWidget(ViewModel *viewModel, qint64 roomId, QWidget *parent);

    qint64 roomId() const { return m_roomId; }

protected:
    bool isEntrySelected() const override;
    void toggleEntry() override;

private:
    ViewModel *m_viewModel;
    qint64 m_roomId;
};

} // namespace select_rooms_widget_impl
