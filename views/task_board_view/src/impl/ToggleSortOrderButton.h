#pragma once

#include "widgets/button/MButton.h"

class ViewContext;

namespace task_board_view_impl {

// An arrow up for ascending, down for descending; a click flips and stores the order.
class ToggleSortOrderButton : public MButton
{
    Q_OBJECT

public:
    ToggleSortOrderButton(ViewContext *viewContext, QWidget *parent);

private slots:
    void onClicked();

private:
    ViewContext *m_viewContext;
};

} // namespace task_board_view_impl
