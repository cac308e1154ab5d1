/*
 * Declares a filter button that fills two hooks of FilterButtonBase, the counted label and the
 * widget of options.
 */
#pragma once

#include "impl/FilterButtonBase.h"

namespace task_board_view_impl {

// Filters by the issue's author.
class ShowByIssueReporterFilterButton : public FilterButtonBase
{
    Q_OBJECT

public:
    ShowByIssueReporterFilterButton(ViewContext *viewContext, QWidget *parent);

    void adjust() override;
    QWidget *createFilterWidget() override;
};

} // namespace task_board_view_impl
