/*
 * Labels a button with the number of statuses chosen in TaskBoardConfig and builds their options
 * widget.
 */
#include "impl/ShowByIssueStatusFilterButton.h"

#include "ViewContext.h"
#include "application_config/Profile.h"
#include "impl/Msg.h"
#include "impl/TaskBoardConfig.h"
#include "impl/ByIssueStatusFilterOptionsWidget.h"
#include "impl/FilterWidget.h"

namespace task_board_view_impl {

ShowByIssueStatusFilterButton::ShowByIssueStatusFilterButton(ViewContext *viewContext, QWidget *parent)
    : FilterButtonBase(viewContext, parent)
{
    // Sets the first label, which the base constructor can't do through the virtual adjust.
    adjust();
}

void ShowByIssueStatusFilterButton::adjust()
{
    const TaskBoardConfig &config = TaskBoardConfig::getFrom(m_viewContext->profile());
    setCountText(Msg::status_prefix(), config.m_selectedIssueStatuses.size());
}

QWidget *ShowByIssueStatusFilterButton::createFilterWidget()
{
    // Unlike the reporter options, these are wrapped in a FilterWidget.
    return new FilterWidget(new ByIssueStatusFilterOptionsWidget(m_viewContext, this), this);
}

} // namespace task_board_view_impl
