/*
 * Fills the menu's list from the view model: a change of users or of the search phrase builds a
 * new set of items. The items carry just a user id, and the selection stays in the view model, so
 * rebuilding loses no choice.
 */
#include "impl/UserListWidget.h"

#include "Engine.h"
#include "Model.h"
#include "User.h"
#include "UserEngine.h"
#include "ViewContext.h"
#include "impl/UserWidget.h"
#include "impl/ViewModel.h"

namespace select_users_widget_impl {

UserListWidget::UserListWidget(ViewModel *viewModel, QWidget *parent)
    : PickerList(parent)
    , m_viewModel(viewModel)
{
    connect(viewModel, &ViewModel::userIdsChanged, this, &UserListWidget::refresh);
    connect(viewModel, &ViewModel::searchPhraseChanged, this, &UserListWidget::refresh);
    refresh();
}

void UserListWidget::refresh()
{
    const UserEngine *users = m_viewModel->viewContext()->model()->engine()->userEngine();
    QList<PileWidgetItem *> items;
    // The view model's order is kept, so the rows come out sorted by name.
    for (const qint64 userId : m_viewModel->userIds()) {
        if (m_viewModel->matches(users->findUserByUserId(userId).displayName()))
            items.append(new UserListWidgetItem(this, userId));
    }
    replaceItems(items);
}

UserListWidgetItem::UserListWidgetItem(UserListWidget *list, qint64 userId)
    : PickerListItem(list)
    , m_viewModel(list->viewModel())
    , m_userId(userId)
{
}

QWidget *UserListWidgetItem::createWidget(QWidget *viewport) const
{
    // The viewport becomes the parent, and the new row reads its selected state from the view
    // model, so nothing needs saving when a row is dropped.
    return new UserWidget(m_viewModel, m_userId, viewport);
}

} // namespace select_users_widget_impl
