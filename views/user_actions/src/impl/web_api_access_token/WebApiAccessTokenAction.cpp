/*
 * Offers the token renewal for one user as an action and opens the renewal dialog when triggered.
 * A permission watcher, set in the constructor, ties the action to the right of the logged-in user
 * to renew that user's token.
 */
#include "impl/web_api_access_token/WebApiAccessTokenAction.h"

#include "impl/Msg.h"
#include "impl/UserActionsUtil.h"
#include "impl/web_api_access_token/RenewWebApiAccessTokenDialog.h"

#include "Model.h"
#include "ViewContext.h"
#include "glyphs/Glyphs.h"
#include "permission_watchers/UserPermissionWatchers.h"

namespace user_actions_impl {

WebApiAccessTokenAction::WebApiAccessTokenAction(qint64 userId, ViewContext *viewContext, QObject *parent)
    : InteractiveAction(Glyphs::webApiAccessToken(), Msg::webAPIAccessToken(), viewContext, parent)
    , m_userId(userId)
{
    setObjectName(QStringLiteral("webApiAccessTokenAction"));
    setPermissionWatcher(new CanRenewWebApiAccessTokenPermissionWatcher(userId, myUserId(viewContext),
                                                                        viewContext->model()->engine(), this));
}

void WebApiAccessTokenAction::onTriggered()
{
    // The dialog gets the user's id, not a user object, and looks the user up itself.
    RenewWebApiAccessTokenDialog::popup(m_userId, viewContext());
}

} // namespace user_actions_impl
