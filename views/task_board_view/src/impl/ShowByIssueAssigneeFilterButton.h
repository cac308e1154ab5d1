#pragma once

#include "impl/FilterButtonBase.h"

namespace task_board_view_impl {

// Filters by assignee, "Unassigned" counted as one.
class ShowByIssueAssigneeFilterButton : public FilterButtonBase
{
    Q_OBJECT

public:
    ShowByIssueAssigneeFilterButton(ViewContext *viewContext, QWidget *parent);

    void adjust() override;
    QWidget *createFilterWidget() override;
};

} // namespace task_board_view_impl
