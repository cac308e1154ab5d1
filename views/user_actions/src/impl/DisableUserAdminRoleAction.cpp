/*
 * Supplies title, text, box options and request for taking the admin role from a user, on top of
 * the shared confirmation action. The value false appears twice, in the permission watcher and in
 * the request, and both must agree.
 */
#include "impl/DisableUserAdminRoleAction.h"

#include "impl/Msg.h"
#include "impl/Resources.h"
#include "impl/UserActionsUtil.h"

#include "Model.h"
#include "ViewContext.h"
#include "glyphs/Glyphs.h"
#include "internationalization/TrCommon.h"
#include "permission_watchers/UserPermissionWatchers.h"
#include "user/update/SetUserAdminRoleRequest.h"

namespace user_actions_impl {

namespace csp = client_server_protocol;

DisableUserAdminRoleAction::DisableUserAdminRoleAction(qint64 userId, ViewContext *viewContext, QObject *parent)
    : UserConfirmationAction(userId, Resources::global()->disableAdminRoleIcon, Msg::disableAdminRole(), viewContext, parent)
{
    setObjectName(QStringLiteral("disableUserAdminRoleAction"));
    // The false stands for the role value to be set, so the watcher judges the removal of the role
    // and not its granting.
    setPermissionWatcher(new SetUserAdminRolePermissionWatcher(userId, myUserId(viewContext), false, viewContext->model()->engine(), this));
}

QString DisableUserAdminRoleAction::confirmationTitle() const
{
    return Msg::disableAdminRoleConfirmation();
}

QString DisableUserAdminRoleAction::confirmationText(const User &user) const
{
    // The two line breaks put an empty line between the explanation and the closing question.
    return Msg::disableAdminRoleText().arg(user.displayName()) + QStringLiteral("\r\n\r\n") + TrCommon::areYouSure();
}

int DisableUserAdminRoleAction::boxOptions() const
{
    // No pre-confirmation here, unlike when the role is granted.
    return NoOption;
}

std::unique_ptr<client_server_protocol::Request> DisableUserAdminRoleAction::createRequest() const
{
    return std::make_unique<csp::SetUserAdminRoleRequest>(csp::Request::nextRequestId(), userId(), false);
}

} // namespace user_actions_impl
