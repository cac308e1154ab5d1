/*
 * Shows the number of chosen issue types on a button and creates their options widget, wrapped in
 * a FilterWidget.
 */
#include "impl/ShowByIssueTypeFilterButton.h"

#include "ViewContext.h"
#include "application_config/Profile.h"
#include "impl/Msg.h"
#include "impl/TaskBoardConfig.h"
#include "impl/ByIssueTypeFilterOptionsWidget.h"
#include "impl/FilterWidget.h"

namespace task_board_view_impl {

ShowByIssueTypeFilterButton::ShowByIssueTypeFilterButton(ViewContext *viewContext, QWidget *parent)
    : FilterButtonBase(viewContext, parent)
{
    // A virtual call from the base constructor would not get to the override below.
    adjust();
}

void ShowByIssueTypeFilterButton::adjust()
{
    const TaskBoardConfig &config = TaskBoardConfig::getFrom(m_viewContext->profile());
    // A count of 0 means that the type doesn't restrict the issues.
    setCountText(Msg::type_prefix(), config.m_selectedIssueTypes.size());
}

QWidget *ShowByIssueTypeFilterButton::createFilterWidget()
{
    return new FilterWidget(new ByIssueTypeFilterOptionsWidget(m_viewContext, this), this);
}

} // namespace task_board_view_impl
