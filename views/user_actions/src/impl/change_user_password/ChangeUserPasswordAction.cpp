/*
 * Binds one user id to the password dialog. The caption differs for the signed-in user's own
 * account, and the id is passed to the dialog when the action is triggered.
 */
#include "impl/change_user_password/ChangeUserPasswordAction.h"

#include "impl/Msg.h"
#include "impl/UserActionsUtil.h"
#include "impl/change_user_password/ChangeUserPasswordDialog.h"

#include "Model.h"
#include "ViewContext.h"
#include "glyphs/Glyphs.h"
#include "permission_watchers/UserPermissionWatchers.h"

namespace user_actions_impl {

ChangeUserPasswordAction::ChangeUserPasswordAction(qint64 userId, ViewContext *viewContext, QObject *parent)
    : InteractiveAction(Glyphs::password(),
                        userId == myUserId(viewContext) ? Msg::changeMyUserPassword() : Msg::changeUserPassword(),
                        viewContext, parent)
    , m_userId(userId)
{
    setObjectName(QStringLiteral("changeUserPasswordAction"));
    // Needs both the target's id and the requester's, because the permission depends on whether
    // they are the same user.
    setPermissionWatcher(new SetUserPasswordPermissionWatcher(userId, myUserId(viewContext),
                                                              viewContext->model()->engine(), this));
}

void ChangeUserPasswordAction::onTriggered()
{
    ChangeUserPasswordDialog::popup(m_userId, viewContext());
}

} // namespace user_actions_impl
