/*
 * Shows on a button the number of reporters chosen in the profile's TaskBoardConfig and creates
 * the widget for choosing them.
 */
#include "impl/ShowByIssueReporterFilterButton.h"

#include "ViewContext.h"
#include "application_config/Profile.h"
#include "impl/Msg.h"
#include "impl/TaskBoardConfig.h"
#include "impl/ByIssueReporterFilterOptionsWidget.h"

namespace task_board_view_impl {

ShowByIssueReporterFilterButton::ShowByIssueReporterFilterButton(ViewContext *viewContext, QWidget *parent)
    : FilterButtonBase(viewContext, parent)
{
    // The base constructor runs before this override is in place, so the first label is set here.
    adjust();
}

void ShowByIssueReporterFilterButton::adjust()
{
    const TaskBoardConfig &config = TaskBoardConfig::getFrom(m_viewContext->profile());
    setCountText(Msg::reporter_prefix(), config.m_selectedReportersUserIds.size());
}

QWidget *ShowByIssueReporterFilterButton::createFilterWidget()
{
    return new ByIssueReporterFilterOptionsWidget(m_viewContext, this);
}

} // namespace task_board_view_impl
