#pragma once

#include "impl/FilterButtonBase.h"
#include "prime/FlatSet.h"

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

private:
    void onSelectedRoomIdsChanged(const FlatSet<qint64> &roomIds);
};

} // namespace task_board_view_impl
