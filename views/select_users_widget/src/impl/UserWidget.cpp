/*
 * Shows one user and turns a click into a change of the shared selection. The row keeps no
 * selected flag of its own: it asks the view model each time.
 */
#include "impl/UserWidget.h"

#include "UserPictureWidget.h"
#include "impl/UserDisplayNameLabel.h"
#include "impl/ViewModel.h"

namespace select_users_widget_impl {

UserWidget::UserWidget(ViewModel *viewModel, qint64 userId, QWidget *parent)
    : PickerListRow(parent)
    , m_viewModel(viewModel)
    , m_userId(userId)
{
    setContent(new UserPictureWidget(userId, -1, viewModel->viewContext(), this),
               new UserDisplayNameLabel(viewModel, userId, this));
    // A repaint is enough, as there is no state to copy; qOverload picks the update() without
    // arguments.
    connect(viewModel, &ViewModel::selectedUsersIdsChanged, this, qOverload<>(&QWidget::update));
}

bool UserWidget::isEntrySelected() const
{
    return m_viewModel->isSelected(m_userId);
}

void UserWidget::toggleEntry()
{
    m_viewModel->setUserSelected(m_userId, !m_viewModel->isSelected(m_userId));
}

} // namespace select_users_widget_impl
