#pragma once

#include "impl/FilterButtonBase.h"

namespace task_board_view_impl {

// Filters by room through the profile's room filter dialog, which applies choices as
// they are made.
class ShowByRoomFilterButton : public FilterButtonBase
{
    Q_OBJECT

public:
    ShowByRoomFilterButton(ViewContext *viewContext, QWidget *parent);

    void adjust() override;

protected slots:
    void onClicked() override;

private slots:
    void onSelectedRoomIdsChanged();
};

} // namespace task_board_view_impl
