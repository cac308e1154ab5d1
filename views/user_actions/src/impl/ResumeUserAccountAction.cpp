/*
 * Supplies what is particular to resuming one user's account: the wording, the permission to watch
 * and the request to send.
 */
#include "impl/ResumeUserAccountAction.h"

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

ResumeUserAccountAction::ResumeUserAccountAction(qint64 userId, ViewContext *viewContext, QObject *parent)
    : UserConfirmationAction(userId, Glyphs::unblockUser(), Msg::resumeUserAccount(), viewContext, parent)
{
    setObjectName(QStringLiteral("resumeUserAccountAction"));
    // The watcher gets Suspended as the only starting status and Active as the target, together
    // with the id of the logged-in user. The action is its parent and so deletes it.
    setPermissionWatcher(new SetUserStatusPermissionWatcher(userId, {UserStatus::Suspended}, UserStatus::Active, myUserId(viewContext), viewContext->model()->engine(), this));
}

QString ResumeUserAccountAction::confirmationTitle() const
{
    return Msg::resumeConfirmation();
}

QString ResumeUserAccountAction::confirmationText(const User &user) const
{
    // The text is plain with \r\n line breaks, so the display name goes in unescaped; escaping
    // would show entities such as &amp; to the reader.
    return Msg::resumeText().arg(user.displayName());
}

int ResumeUserAccountAction::boxOptions() const
{
    return NoOption;
}

std::unique_ptr<client_server_protocol::Request> ResumeUserAccountAction::createRequest() const
{
    // Each call takes a new request id. The status sent must stay the same as the watcher's
    // target, or the permission checked would be for another change.
    return std::make_unique<csp::SetUserStatusRequest>(csp::Request::nextRequestId(), userId(), UserStatus(UserStatus::Active));
}

} // namespace user_actions_impl
