#pragma once

#include "widgets/dock_tab_widget/DockTabWidget.h"

namespace room_widget_impl {

// The room's tabs (messengers, shared screens); each tab carries a button that moves its
// page into a window of its own.
class RoomTabWidget : public DockTabWidget
{
    Q_OBJECT

public:
    explicit RoomTabWidget(QWidget *parent);

private:
    void onNewTabInserted(int index);
};

} // namespace room_widget_impl
