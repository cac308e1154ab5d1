/*
 * Shows one user from the shared search cache. The row stores just the id and looks the names up
 * each time it refreshes, first on construction and then whenever the cache reports that id as
 * updated. The search phrase is fixed for the life of the row; a new answer brings new rows.
 */
#include "impl/UserListItemWidget.h"

#include "User.h"
#include "dpi/DpiInfo.h"
#include "impl/ActionBar.h"
#include "impl/UserSearchCache.h"
#include "impl/UserThumbnailWidget.h"
#include "widgets/label/MLabel.h"

#include <QBoxLayout>

namespace find_user_widget_impl {

UserListItemWidget::UserListItemWidget(qint64 userId, const QString &searchPhrase, ViewContext *viewContext,
                                       const QList<QAction *> &actions, QWidget *parent)
    : QWidget(parent)
    , m_userId(userId)
    , m_searchPhrase(searchPhrase)
    , m_viewContext(viewContext)
    , m_displayNameLabel(new MLabel(this))
    , m_userNameLabel(new MLabel(this))
    , m_actionBar(new ActionBar(actions, this))
{
    m_displayNameLabel->setTextElidingEnabled(true);
    m_userNameLabel->setTextElidingEnabled(true);
    const DpiInfo dpi(this);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(dpi.dipToLogicalX(4));
    layout->addWidget(new UserThumbnailWidget(userId, viewContext, this));
    auto *column = new QVBoxLayout();
    column->setContentsMargins(dpi.dipToLogicalMargins(2));
    column->setSpacing(0);
    column->setAlignment(Qt::AlignVCenter);
    column->addWidget(m_displayNameLabel);
    column->addWidget(m_userNameLabel);
    layout->addLayout(column, 1);
    layout->addWidget(m_actionBar, 0, Qt::AlignRight);
    // With this row as the receiver, Qt drops the connection when the row is deleted, which
    // happens at each new answer while the cache lives on.
    connect(UserSearchCache::instance(viewContext), &UserSearchCache::usersUpdated, this,
            &UserListItemWidget::onUsersUpdated);
    refresh();
}

void UserListItemWidget::refresh()
{
    const User user = UserSearchCache::instance(m_viewContext)->findUserByUserId(m_userId);
    // A user missing from the cache is shown by number: id 42 gives "42" on both lines until an
    // update brings the names.
    if (user.isNull()) {
        m_displayNameLabel->setText(QString::number(m_userId));
        m_userNameLabel->setText(QString::number(m_userId));
    } else {
        m_displayNameLabel->setText(user.displayName());
        m_userNameLabel->setText(user.userName());
    }
    // Applied again after each change of text, so that the marks belong to the names now shown.
    m_displayNameLabel->setTextHighlight(m_searchPhrase, Qt::CaseInsensitive);
    m_userNameLabel->setTextHighlight(m_searchPhrase, Qt::CaseInsensitive);
}

void UserListItemWidget::setCollapsedToMinimumSize(bool collapsed)
{
    m_actionBar->setCollapsedToMinimumSize(collapsed);
    updateGeometry();
}

void UserListItemWidget::onUsersUpdated(const QList<qint64> &userIds)
{
    // The signal carries the ids of all changed users and reaches every row, so the others ignore
    // it.
    if (userIds.contains(m_userId))
        refresh();
}

} // namespace find_user_widget_impl
