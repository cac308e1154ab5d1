/*
 * Lets the user pick assignees, with a check box for issues that have none, and keeps the window
 * title and the profile's task board section in step with the choice. The constructor fills both
 * controls from the section and connects them afterwards. From then on each control has its own
 * slot, which first renews the title and then saves the one field that the control stands for.
 */
#include "impl/ByIssueAssigneeFilterOptionsWidget.h"

#include "SelectUsersWidget.h"
#include "ViewContext.h"
#include "application_config/Profile.h"
#include "impl/EnumFilterOptionsWidget.h"
#include "impl/Msg.h"
#include "impl/TaskBoardConfig.h"
#include "widgets/check/MCheckBox.h"

#include <QVBoxLayout>

namespace task_board_view_impl {

ByIssueAssigneeFilterOptionsWidget::ByIssueAssigneeFilterOptionsWidget(ViewContext *viewContext, QWidget *parent)
    : QWidget(parent)
    , m_viewContext(viewContext)
    , m_selectUsersWidget(SelectUsersWidget::createImpl(viewContext, this))
    , m_unassignedCheckBox(new MCheckBox(Msg::unassigned(), this))
{
    const TaskBoardConfig &config = TaskBoardConfig::getFrom(viewContext->profile());
    // Set before the connect below, so loading the stored state does not run the slot that saves.
    m_unassignedCheckBox->setChecked(config.m_isUnassignedIssuesSelected);
    connect(m_unassignedCheckBox, &MCheckBox::toggled, this,
            &ByIssueAssigneeFilterOptionsWidget::onUnassignedUsersCheckBoxToggled);
    m_selectUsersWidget->setCustomCheckbox(m_unassignedCheckBox);
    m_selectUsersWidget->setSelectedUserIds(config.m_selectedAssigneesUserIds);
    setWindowTitle(makeTitleForSelectedUsersCount(config.m_selectedAssigneesUserIds.size()));
    connect(m_selectUsersWidget, &SelectUsersWidget::selectedUsersIdsChanged, this,
            &ByIssueAssigneeFilterOptionsWidget::onSelectedUsersIdsChanged);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_selectUsersWidget);
}

MCheckBox *ByIssueAssigneeFilterOptionsWidget::unassignedCheckBox() const
{
    return m_unassignedCheckBox;
}

QString ByIssueAssigneeFilterOptionsWidget::makeTitleForSelectedUsersCount(qint64 count) const
{
    // The box counts as one more choice: two selected users with the box checked give a title for
    // 3. The pointer is tested first because it turns null if the box is destroyed.
    if (m_unassignedCheckBox && m_unassignedCheckBox->isChecked())
        ++count;
    return filterTitle(count, Msg::no_filter_by_assignee(), Msg::assignee_word(), Msg::assignees_word());
}

void ByIssueAssigneeFilterOptionsWidget::onUnassignedUsersCheckBoxToggled(bool checked)
{
    // Only the picker's count is passed. The box already has its new state when toggled arrives,
    // and the title method adds it.
    setWindowTitle(makeTitleForSelectedUsersCount(m_selectUsersWidget->selectedUserIds().size()));
    TaskBoardConfig config = TaskBoardConfig::getFrom(m_viewContext->profile());
    config.m_isUnassignedIssuesSelected = checked;
    config.saveTo(m_viewContext->profile());
}

void ByIssueAssigneeFilterOptionsWidget::onSelectedUsersIdsChanged(const FlatSet<qint64> &userIds)
{
    setWindowTitle(makeTitleForSelectedUsersCount(userIds.size()));
    // Starts from the section as it is stored now, so that saving the users keeps the other
    // filters' fields.
    TaskBoardConfig config = TaskBoardConfig::getFrom(m_viewContext->profile());
    config.m_selectedAssigneesUserIds = userIds;
    config.saveTo(m_viewContext->profile());
}

} // namespace task_board_view_impl
