/*
 * Shows on a button how many priorities are chosen in TaskBoardConfig and creates the widget that
 * offers them.
 */
#include "impl/ShowByPriorityFilterButton.h"

#include "ViewContext.h"
#include "application_config/Profile.h"
#include "impl/Msg.h"
#include "impl/TaskBoardConfig.h"
#include "impl/ByPriorityFilterOptionsWidget.h"
#include "impl/FilterWidget.h"

namespace task_board_view_impl {

ShowByPriorityFilterButton::ShowByPriorityFilterButton(ViewContext *viewContext, QWidget *parent)
    : FilterButtonBase(viewContext, parent)
{
    // Gives the button its first label; the base constructor can't call this override.
    adjust();
}

void ShowByPriorityFilterButton::adjust()
{
    const TaskBoardConfig &config = TaskBoardConfig::getFrom(m_viewContext->profile());
    setCountText(Msg::priority_prefix(), config.m_selectedPriorities.size());
}

QWidget *ShowByPriorityFilterButton::createFilterWidget()
{
    // The options widget is built first, and both constructors are given this button.
    return new FilterWidget(new ByPriorityFilterOptionsWidget(m_viewContext, this), this);
}

} // namespace task_board_view_impl
