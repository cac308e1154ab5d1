/*
 * Binds one check box to one user's place in the shared selection, in both directions.
 */
#include "impl/UserCheckBox.h"

#include "impl/UserDisplayNameLabel.h"
#include "impl/ViewModel.h"

#include <QSignalBlocker>

namespace select_users_widget_impl {

UserCheckBox::UserCheckBox(ViewModel *viewModel, qint64 userId, QWidget *parent)
    : MCheckBox(MCheckBox::CheckBox, parent)
    , m_viewModel(viewModel)
    , m_userId(userId)
{
    setBuddy(new UserDisplayNameLabel(viewModel, userId, this));
    // Set before toggled is connected, so the initial state is not written back to the view model.
    setChecked(viewModel->isSelected(userId));
    connect(this, &MCheckBox::toggled, this, [this](bool checked) { m_viewModel->setUserSelected(m_userId, checked); });
    connect(viewModel, &ViewModel::selectedUsersIdsChanged, this, [this](const FlatSet<qint64> &selection) {
        // Without the blocker, setChecked() would emit toggled and call setUserSelected() in the
        // middle of the announcement.
        const QSignalBlocker blocker(this);
        setChecked(selection.contains(m_userId));
    });
}

} // namespace select_users_widget_impl
