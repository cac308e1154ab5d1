/*
 * Declares the concrete menu, which ties a search field and a user list to one view model.
 */
#pragma once

#include "SelectUsersMenu.h"

class SearchEdit;

namespace select_users_widget_impl {

class UserListWidget;
class ViewModel;

class SelectUsersMenuImpl : public SelectUsersMenu
{
    Q_OBJECT

public:
    SelectUsersMenuImpl(ViewContext *viewContext, QWidget *parent);

    ViewModel *viewModel() const { return m_viewModel; }
    SearchEdit *searchEdit() const { return m_searchEdit; }
    UserListWidget *userList() const { return m_userList; }

private:
    // Declared first because members are initialised in declaration order and the list is built
    // from it.
    ViewModel *m_viewModel;
    SearchEdit *m_searchEdit;
    UserListWidget *m_userList;
};

} // namespace select_users_widget_impl
