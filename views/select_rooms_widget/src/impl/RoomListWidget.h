#pragma once

#include "PickerList.h"

namespace select_rooms_widget_impl {

class ViewModel;

// The menu's list: one row per offered room whose stored name matches, or the single
// "No chat rooms found" row. Virtualised.
class RoomListWidget : public PickerList
{
    Q_OBJECT

public:
    RoomListWidget(ViewModel *viewModel, QWidget *parent);

public slots:
    void refresh();

private:
    ViewModel *m_viewModel;
};

} // namespace select_rooms_widget_impl
