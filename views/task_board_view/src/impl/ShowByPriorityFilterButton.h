/*
 * Declares the button that counts the chosen priorities in its label and creates the widget for
 * choosing them.
 */
#pragma once

#include "impl/FilterButtonBase.h"

namespace task_board_view_impl {

// Filters by priority.
class ShowByPriorityFilterButton : public FilterButtonBase
{
    Q_OBJECT

public:
    ShowByPriorityFilterButton(ViewContext *viewContext, QWidget *parent);

    void adjust() override;
    QWidget *createFilterWidget() override;
};

} // namespace task_board_view_impl
