/*
 * An action that asks the server to set a user from DeletionInProgress back to Suspended. The
 * permission watcher set in the constructor describes this same change, and a trigger sends the
 * request at once.
 */
#include "impl/CancelUserDeletionAction.h"

#include "impl/Msg.h"
#include "impl/UserActionsUtil.h"

#include "Model.h"
#include "Network.h"
#include "ViewContext.h"
#include "glyphs/Glyphs.h"
#include "permission_watchers/UserPermissionWatchers.h"
#include "user/update/SetUserStatusRequest.h"

namespace user_actions_impl {

CancelUserDeletionAction::CancelUserDeletionAction(qint64 userId, ViewContext *viewContext, QObject *parent)
    : InteractiveAction(Glyphs::trashCanCrossed(), Msg::cancelDeletion(), viewContext, parent)
    , m_userId(userId)
{
    setObjectName(QStringLiteral("cancelUserDeletionAction"));
    // The braces list the statuses the change may start from, the next argument is its target. The
    // target must match the status sent in onTriggered().
    setPermissionWatcher(new SetUserStatusPermissionWatcher(userId, {UserStatus::DeletionInProgress},
                                                            UserStatus::Suspended, myUserId(viewContext),
                                                            viewContext->model()->engine(), this));
}

void CancelUserDeletionAction::onTriggered()
{
    // Each trigger takes a new request id, so repeated requests stay distinct.
    viewContext()->network()->sendUserTriggeredRequest(
        client_server_protocol::SetUserStatusRequest(client_server_protocol::Request::nextRequestId(), m_userId,
                                                     UserStatus(UserStatus::Suspended)),
        this);
}

} // namespace user_actions_impl
