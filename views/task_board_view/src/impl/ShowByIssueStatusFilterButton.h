/*
 * Declares the button whose label counts the chosen statuses and whose options widget comes from
 * createFilterWidget.
 */
#pragma once

#include "impl/FilterButtonBase.h"

namespace task_board_view_impl {

// Filters by issue status.
class ShowByIssueStatusFilterButton : public FilterButtonBase
{
    Q_OBJECT

public:
    ShowByIssueStatusFilterButton(ViewContext *viewContext, QWidget *parent);

    void adjust() override;
    QWidget *createFilterWidget() override;
};

} // namespace task_board_view_impl
