/*
 * A menu entry that opens the account settings menu of one user and shows or hides itself by the
 * rights of the logged-in user. A watcher on that user triggers the check again after each change.
 */
#include "UserAccountSettingsContextMenuAction.h"

#include "UserAccountSettingsContextMenu.h"
#include "impl/Msg.h"

#include "Model.h"
#include "ModelEvents.h"
#include "User.h"
#include "ViewContext.h"
#include "entity_watchers/EntityWatchers.h"
#include "glyphs/Glyphs.h"

UserAccountSettingsContextMenuAction::UserAccountSettingsContextMenuAction(qint64 userId, ViewContext *viewContext,
                                                                           QObject *parent)
    : MAction(Glyphs::accountSettings(), parent)
    , m_userId(userId)
    , m_viewContext(viewContext)
{
    setObjectName(QStringLiteral("userAccountSettingsContextMenuAction"));
    setText(user_actions_impl::Msg::userAccountSettings());
    Model *model = viewContext->model();
    // Watches the logged-in user, not m_userId, since gaining or losing the admin role is what
    // changes the visibility.
    auto *myUserWatcher = new UserWatcher(model->myUserId(), model->engine(), this);
    connect(myUserWatcher, &UserWatcher::userUpdatedOrDeleted, this,
            &UserAccountSettingsContextMenuAction::updateVisibility);
    connect(this, &QAction::triggered, this,
            [this] { UserAccountSettingsContextMenu::popup(m_userId, m_viewContext); });
    // The watcher reports later changes; the initial state has to be set here.
    updateVisibility();
}

void UserAccountSettingsContextMenuAction::updateVisibility()
{
    const User me = m_viewContext->model()->myUser();
    setVisible(me.isAdmin() || me.userId() == m_userId);
}
