/*
 * Supplies what is particular to suspending one user's account: the wording, the permission to
 * watch and the request to send.
 */
#include "impl/SuspendUserAccountAction.h"

#include "impl/Msg.h"
#include "impl/Resources.h"
#include "impl/UserActionsUtil.h"

#include "Model.h"
#include "ViewContext.h"
#include "glyphs/Glyphs.h"
#include "internationalization/TrCommon.h"
#include "permission_watchers/UserPermissionWatchers.h"
#include "user/update/SetUserStatusRequest.h"

namespace user_actions_impl {

namespace csp = client_server_protocol;

SuspendUserAccountAction::SuspendUserAccountAction(qint64 userId, ViewContext *viewContext, QObject *parent)
    : UserConfirmationAction(userId, Glyphs::blockUser(), Msg::suspendUserAccount(), viewContext, parent)
{
    setObjectName(QStringLiteral("suspendUserAccountAction"));
    // The mirror of resuming: Active is the only starting status and Suspended the target. The
    // watcher also gets the id of the logged-in user and is deleted with the action, its parent.
    setPermissionWatcher(new SetUserStatusPermissionWatcher(userId, {UserStatus::Active}, UserStatus::Suspended, myUserId(viewContext), viewContext->model()->engine(), this));
}

QString SuspendUserAccountAction::confirmationTitle() const
{
    return Msg::suspendConfirmation();
}

QString SuspendUserAccountAction::confirmationText(const User &user) const
{
    // The row already ends with its own question, so nothing is appended. It is plain text, which
    // is why the display name is not escaped.
    return Msg::suspendText().arg(user.displayName());
}

int SuspendUserAccountAction::boxOptions() const
{
    return NoOption;
}

std::unique_ptr<client_server_protocol::Request> SuspendUserAccountAction::createRequest() const
{
    // Each call takes a new request id. The status sent has to match the watcher's target, so
    // change both together.
    return std::make_unique<csp::SetUserStatusRequest>(csp::Request::nextRequestId(), userId(), UserStatus(UserStatus::Suspended));
}

} // namespace user_actions_impl
