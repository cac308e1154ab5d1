#include "impl/UserListWidget.h"

#include "Engine.h"
#include "Model.h"
#include "User.h"
#include "UserEngine.h"
#include "ViewContext.h"
#include "dpi/DpiInfo.h"
#include "impl/UserWidget.h"
#include "impl/ViewModel.h"

namespace select_users_widget_impl {

UserListWidget::UserListWidget(ViewModel *viewModel, QWidget *parent)
    : PileWidget(parent)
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
    for (const qint64 userId : m_viewModel->userIds()) {
        if (m_viewModel->matches(users->findUserByUserId(userId).displayName()))
            items.append(new UserListWidgetItem(this, userId));
    }
    clear();
    appendItems(items);
    updateGeometry();
}

QSize UserListWidget::sizeHint() const
{
    const DpiInfo dpiInfo(this);
    if (itemCount() == 0)
        return dpiInfo.dipToLogicalSize(64, 32);
    const QMargins viewportMargins = this->viewportMargins();
    const QMargins own = contentsMargins();
    const int width = dpiInfo.dipToLogicalX(240) + viewportMargins.left() + viewportMargins.right() + own.left() +
                      own.right();
    const int height = dpiInfo.dipToLogicalY(40) * itemCount() + viewportMargins.top() + viewportMargins.bottom() +
                       own.top() + own.bottom();
    return QSize(width, height);
}

UserListWidgetItem::UserListWidgetItem(UserListWidget *list, qint64 userId)
    : PileWidgetItem(list)
    , m_viewModel(list->viewModel())
    , m_userId(userId)
{
}

int UserListWidgetItem::heightForWidth(int) const
{
    return DpiInfo(pileWidget()).dipToLogicalY(40);
}

void UserListWidgetItem::onViewportEnter()
{
    if (!widget())
        setWidget(new UserWidget(m_viewModel, m_userId, pileWidget()->viewport()));
}

} // namespace select_users_widget_impl
