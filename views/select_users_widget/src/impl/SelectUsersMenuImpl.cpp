/*
 * Joins a search field and a user list through one view model: typed text goes into the model, and
 * the list follows the model's signals. The model's selection signal is passed straight on as the
 * menu's own, so the menu keeps no copy of the selection.
 */
#include "impl/SelectUsersMenuImpl.h"

#include "PickerLayout.h"
#include "SearchEdit.h"
#include "impl/UserListWidget.h"
#include "impl/ViewModel.h"

namespace select_users_widget_impl {

SelectUsersMenuImpl::SelectUsersMenuImpl(ViewContext *viewContext, QWidget *parent)
    : SelectUsersMenu(parent)
    , m_viewModel(new ViewModel(viewContext, this))
    , m_searchEdit(new SearchEdit(nullptr))
    , m_userList(new UserListWidget(m_viewModel, nullptr))
{
    PickerLayout::layOutMenu(this, m_searchEdit, m_userList);
    connect(m_searchEdit, &SearchEdit::textChanged, m_viewModel, &ViewModel::setSearchPhrase);
    connect(m_viewModel, &ViewModel::selectedUsersIdsChanged, this, &SelectUsersMenu::selectedUserIdsChanged);
}

} // namespace select_users_widget_impl
