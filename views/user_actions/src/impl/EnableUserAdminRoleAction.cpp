/*
 * Supplies title, text, box options and request for giving a user the admin role, on top of the
 * shared confirmation action. It mirrors the action that takes the role away, with true in place
 * of false and a stricter box.
 */
#include "impl/EnableUserAdminRoleAction.h"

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

EnableUserAdminRoleAction::EnableUserAdminRoleAction(qint64 userId, ViewContext *viewContext, QObject *parent)
    : UserConfirmationAction(userId, Resources::global()->enableAdminRoleIcon, Msg::enableAdminRole(), viewContext, parent)
{
    setObjectName(QStringLiteral("enableUserAdminRoleAction"));
    // The true is the role value to be set and must match the one in createRequest(); otherwise
    // the action would be offered for one change and send the other.
    setPermissionWatcher(new SetUserAdminRolePermissionWatcher(userId, myUserId(viewContext), true, viewContext->model()->engine(), this));
}

QString EnableUserAdminRoleAction::confirmationTitle() const
{
    return Msg::enableAdminRoleConfirmation();
}

QString EnableUserAdminRoleAction::confirmationText(const User &user) const
{
    // The name is inserted as it is, since boxOptions() does not ask for rich text.
    return Msg::enableAdminRoleText().arg(user.displayName()) + QStringLiteral("\r\n\r\n") + TrCommon::areYouSure();
}

int EnableUserAdminRoleAction::boxOptions() const
{
    return PreConfirmation;
}

std::unique_ptr<client_server_protocol::Request> EnableUserAdminRoleAction::createRequest() const
{
    // Built anew on each call, with its own request id, and handed over to the caller.
    return std::make_unique<csp::SetUserAdminRoleRequest>(csp::Request::nextRequestId(), userId(), true);
}

} // namespace user_actions_impl
