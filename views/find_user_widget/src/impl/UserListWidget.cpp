/*
 * Turns a search phrase into rows. Each phrase goes out as a request, and its answer is used only
 * if the phrase is still current. The found users are put into the shared cache, the old rows are
 * replaced, and the host is asked for each new row's actions.
 */
#include "impl/UserListWidget.h"

#include "Model.h"
#include "Network.h"
#include "RequestWatcher.h"
#include "ViewContext.h"
#include "core/Request.h"
#include "dpi/DpiInfo.h"
#include "impl/UserListItemWidget.h"
#include "impl/UserSearchCache.h"
#include "user/search/SearchUserRequest.h"
#include "user/search/SearchUserResponse.h"

#include <QVBoxLayout>

namespace find_user_widget_impl {

namespace csp = client_server_protocol;

UserListWidget::UserListWidget(ViewContext *viewContext, QWidget *parent)
    : QWidget(parent)
    , m_viewContext(viewContext)
{
    relayout();
}

void UserListWidget::setSearchPhrase(const QString &phrase)
{
    m_searchPhrase = phrase;
    RequestWatcher *watcher = m_viewContext->network()->sendUserTriggeredRequest(
        csp::SearchUserRequest(csp::Request::nextRequestId(), phrase), this);
    // Answers to a phrase that is no longer current come too late and are dropped; a repeat
    // of the current phrase that the network drops leaves the earlier request to answer.
    connect(watcher, &RequestWatcher::response, this, [this, phrase](const csp::Response &response) {
        if (phrase == m_searchPhrase)
            onResponse(response);
    });
}

void UserListWidget::onResponse(const csp::Response &response)
{
    if (response.type() != csp::NetworkMessageType::SearchUserResponse)
        return;
    const UserList &found = static_cast<const csp::SearchUserResponse &>(response).foundUsers();
    // The cache has to be filled before the rows are built, because each row reads its names from
    // it in its constructor.
    UserSearchCache::instance(m_viewContext)->insertUsers(found);
    qDeleteAll(m_rows);
    m_rows.clear();
    const qint64 myUserId = m_viewContext->model()->myUserId();
    for (const User &user : found) {
        // The user's own account is left out of the list.
        if (user.userId() == myUserId)
            continue;
        QList<QAction *> actions;
        // Slots have to be connected directly: the list is a local variable and is read in the
        // next statement.
        emit createUserActionsRequested(user.userId(), &actions);
        m_rows.append(new UserListItemWidget(user.userId(), m_searchPhrase, m_viewContext, actions, this));
    }
    relayout();
}

void UserListWidget::relayout()
{
    // A widget accepts a new layout only once the old one is gone. Deleting the layout leaves the
    // row widgets alive, as they are children of this widget.
    delete layout();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(DpiInfo(this).dipToLogicalY(6));
    for (UserListItemWidget *row : m_rows) {
        row->setCollapsedToMinimumSize(true);
        layout->addWidget(row);
    }
    // Takes up the spare height, so that a few rows stay at the top instead of spreading out.
    layout->addStretch();
}

} // namespace find_user_widget_impl
