/*
 * Supplies the parts that make the confirmation action of the base class delete a user: title,
 * text, box options and the request. The request sets the status to DeletionInProgress.
 */
#include "impl/DeleteUserAction.h"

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

DeleteUserAction::DeleteUserAction(qint64 userId, ViewContext *viewContext, QObject *parent)
    : UserConfirmationAction(userId, Glyphs::trashCan(), Msg::deleteUser(), viewContext, parent)
{
    setObjectName(QStringLiteral("deleteUserAction"));
    // Active and suspended users can be deleted. A user already in DeletionInProgress is not in
    // the list.
    setPermissionWatcher(new SetUserStatusPermissionWatcher(userId, {UserStatus::Active, UserStatus::Suspended}, UserStatus::DeletionInProgress, myUserId(viewContext), viewContext->model()->engine(), this));
}

QString DeleteUserAction::confirmationTitle() const
{
    return Msg::deleteUserConfirmation();
}

QString DeleteUserAction::confirmationText(const User &user) const
{
    // The box shows rich text, so the name is escaped: "<b>" in a name appears as typed instead of
    // turning the text bold.
    return Msg::deleteUserText().arg(user.displayName().toHtmlEscaped());
}

int DeleteUserAction::boxOptions() const
{
    // RichText and the escaping in confirmationText() belong together; change one only with the
    // other.
    return Destructive | PreConfirmation | AccentUser | RichText;
}

std::unique_ptr<client_server_protocol::Request> DeleteUserAction::createRequest() const
{
    return std::make_unique<csp::SetUserStatusRequest>(csp::Request::nextRequestId(), userId(), UserStatus(UserStatus::DeletionInProgress));
}

} // namespace user_actions_impl
