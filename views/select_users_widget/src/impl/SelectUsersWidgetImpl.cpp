/*
 * Puts the picker together: the search field feeds the view model, the table shows the users it
 * offers, and the All and None links write whole selections back to it. The selection itself lives
 * in the view model. Changes of users, selection or the caller's check box lead to
 * updateAllOrNoneSelector(), which works out both links afresh.
 */
#include "impl/SelectUsersWidgetImpl.h"

#include "PickerLayout.h"
#include "SearchEdit.h"
#include "impl/UsersTableWidget.h"
#include "impl/ViewModel.h"
#include "widgets/check/MCheckBox.h"
#include "widgets/label/AllOrNoneSelector.h"

namespace select_users_widget_impl {

SelectUsersWidgetImpl::SelectUsersWidgetImpl(ViewContext *viewContext, QWidget *parent)
    : SelectUsersWidget(parent)
    , m_viewModel(new ViewModel(viewContext, this))
    , m_searchEdit(new SearchEdit(this))
    , m_allOrNoneSelector(new AllOrNoneSelector(this))
    , m_usersTable(new UsersTableWidget(m_viewModel, this))
{
    PickerLayout::layOutWidget(this, MarginsInDip, m_searchEdit, m_allOrNoneSelector, m_usersTable);

    connect(m_searchEdit, &SearchEdit::textChanged, m_viewModel, &ViewModel::setSearchPhrase);
    connect(m_allOrNoneSelector, &AllOrNoneSelector::allClicked, this, &SelectUsersWidgetImpl::selectAll);
    connect(m_allOrNoneSelector, &AllOrNoneSelector::noneClicked, this, &SelectUsersWidgetImpl::selectNone);
    connect(m_viewModel, &ViewModel::userIdsChanged, this, &SelectUsersWidgetImpl::updateAllOrNoneSelector);
    connect(m_viewModel, &ViewModel::selectedUsersIdsChanged, this, &SelectUsersWidgetImpl::updateAllOrNoneSelector);
    // Qt calls slots in connection order, so the links are already up to date when the caller
    // hears of the change.
    connect(m_viewModel, &ViewModel::selectedUsersIdsChanged, this, &SelectUsersWidget::selectedUsersIdsChanged);
    updateAllOrNoneSelector();
}

FlatSet<qint64> SelectUsersWidgetImpl::selectedUserIds() const
{
    return m_viewModel->selectedUsersIds();
}

void SelectUsersWidgetImpl::setSelectedUserIds(const FlatSet<qint64> &userIds)
{
    m_viewModel->setSelectedUsersIds(userIds);
}

void SelectUsersWidgetImpl::setCustomCheckbox(MCheckBox *checkBox)
{
    // The table deletes the previous box here, which also ends that box's toggled connection.
    m_usersTable->setCustomCheckbox(checkBox);
    m_customCheckbox = checkBox;
    if (checkBox)
        connect(checkBox, &MCheckBox::toggled, this, &SelectUsersWidgetImpl::updateAllOrNoneSelector);
    updateAllOrNoneSelector();
}

void SelectUsersWidgetImpl::updateAllOrNoneSelector()
{
    const bool hasCustom = !m_customCheckbox.isNull();
    const bool customChecked = hasCustom && m_customCheckbox->isChecked();
    const bool everything = m_viewModel->isEverythingSelected();
    // With everything selected, All still has work to do if the custom box is unchecked. With
    // three users, all selected, it is disabled without a custom box and enabled with an unchecked
    // one.
    m_allOrNoneSelector->setAllEnabled(everything ? hasCustom && !customChecked
                                                  : hasCustom || !m_viewModel->userIds().isEmpty());
    m_allOrNoneSelector->setNoneEnabled(!m_viewModel->selectedUsersIds().isEmpty() || customChecked);
}

void SelectUsersWidgetImpl::selectAll()
{
    // userIds() is not narrowed by the search phrase, so All also selects users whose rows are
    // filtered out.
    m_viewModel->setSelectedUsersIds(FlatSet<qint64>(m_viewModel->userIds()));
    if (m_customCheckbox)
        m_customCheckbox->setChecked(true);
}

void SelectUsersWidgetImpl::selectNone()
{
    m_viewModel->setSelectedUsersIds(FlatSet<qint64>());
    if (m_customCheckbox)
        m_customCheckbox->setChecked(false);
}

} // namespace select_users_widget_impl
