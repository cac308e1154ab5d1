/*
 * Binds one user id to the rename dialog: the id picks the caption at construction and is handed
 * to the dialog on each trigger.
 */
#include "impl/change_user_name/ChangeUserNameAction.h"

#include "impl/Msg.h"
#include "impl/UserActionsUtil.h"
#include "impl/change_user_name/ChangeUserNameDialog.h"

#include "Model.h"
#include "ViewContext.h"
#include "glyphs/Glyphs.h"
#include "permission_watchers/UserPermissionWatchers.h"

namespace user_actions_impl {

ChangeUserNameAction::ChangeUserNameAction(qint64 userId, ViewContext *viewContext, QObject *parent)
    : InteractiveAction(Glyphs::userName(),
                        userId == myUserId(viewContext) ? Msg::changeMyUsername() : Msg::changeUsername(),
                        viewContext, parent)
    , m_userId(userId)
{
    setObjectName(QStringLiteral("changeUserNameAction"));
    // The watcher gets the signed-in user's id, not the target's, because the right to rename
    // depends on who asks.
    setPermissionWatcher(new AdminActionPermissionWatcher(myUserId(viewContext), viewContext->model()->engine(), this));
}

void ChangeUserNameAction::onTriggered()
{
    ChangeUserNameDialog::popup(m_userId, viewContext());
}

} // namespace user_actions_impl
