#include "impl/SelectUsersMenuImpl.h"

#include "dpi/DpiInfo.h"
#include "SearchEdit.h"
#include "impl/UserListWidget.h"
#include "impl/ViewModel.h"

#include <QPointer>
#include <QTimer>

namespace select_users_widget_impl {

SelectUsersMenuImpl::SelectUsersMenuImpl(ViewContext *viewContext, QWidget *parent)
    : SelectUsersMenu(parent)
    , m_viewModel(new ViewModel(viewContext, this))
    , m_searchEdit(new SearchEdit(nullptr))
    , m_userList(new UserListWidget(m_viewModel, nullptr))
{
    addWidget(m_searchEdit);
    addWidget(m_userList);
    setMaximumHeight(DpiInfo(this).dipToLogicalY(500));
    connect(m_searchEdit, &SearchEdit::textChanged, m_viewModel, &ViewModel::setSearchPhrase);
    connect(m_viewModel, &ViewModel::selectedUsersIdsChanged, this, &SelectUsersMenu::selectedUserIdsChanged);
    QTimer::singleShot(0, m_searchEdit, [edit = QPointer<SearchEdit>(m_searchEdit)] {
        if (edit)
            edit->setFocus();
    });
}

} // namespace select_users_widget_impl
