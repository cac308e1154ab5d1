/*
 * Shows on a button how many assignees the board is filtered by and supplies the widget for
 * choosing them.
 */
#include "impl/ShowByIssueAssigneeFilterButton.h"

#include "ViewContext.h"
#include "application_config/Profile.h"
#include "impl/Msg.h"
#include "impl/TaskBoardConfig.h"
#include "impl/ByIssueAssigneeFilterOptionsWidget.h"

namespace task_board_view_impl {

ShowByIssueAssigneeFilterButton::ShowByIssueAssigneeFilterButton(ViewContext *viewContext, QWidget *parent)
    : FilterButtonBase(viewContext, parent)
{
    // Called here because the base constructor can't reach this class's override.
    adjust();
}

void ShowByIssueAssigneeFilterButton::adjust()
{
    const TaskBoardConfig &config = TaskBoardConfig::getFrom(m_viewContext->profile());
    // Two chosen users plus "Unassigned" give a count of 3.
    setCountText(Msg::assignee_prefix(), config.m_selectedAssigneesUserIds.size() + (config.m_isUnassignedIssuesSelected ? 1 : 0));
}

QWidget *ShowByIssueAssigneeFilterButton::createFilterWidget()
{
    return new ByIssueAssigneeFilterOptionsWidget(m_viewContext, this);
}

} // namespace task_board_view_impl
