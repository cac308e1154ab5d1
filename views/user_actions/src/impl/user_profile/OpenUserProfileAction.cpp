/*
 * Opens the profile dialog for one user, titled as one's own profile or as someone's. Whether it
 * is available depends on the permission watcher and on the user being found.
 */
#include "impl/user_profile/OpenUserProfileAction.h"

#include "impl/Msg.h"
#include "impl/UserActionsUtil.h"
#include "impl/user_profile/UserProfileDialog.h"

#include "Model.h"
#include "ViewContext.h"
#include "glyphs/Glyphs.h"
#include "internationalization/TrCommon.h"
#include "permission_watchers/UserPermissionWatchers.h"

namespace user_actions_impl {

OpenUserProfileAction::OpenUserProfileAction(qint64 userId, ViewContext *viewContext, QObject *parent)
    : InteractiveAction(Glyphs::userProfile(),
                        userId == myUserId(viewContext) ? Msg::myUserProfile() : TrCommon::userProfile(), viewContext,
                        parent)
    , m_userId(userId)
{
    setObjectName(QStringLiteral("openUserProfileAction"));
    // The viewer comes first here and the viewed user second, the reverse of
    // UpdateUserProfilePermissionWatcher; both are qint64, so the compiler would not notice a
    // swap.
    setPermissionWatcher(new CanSeeOtherUserPropertiesPersonalDetailsPermissionWatcher(
        myUserId(viewContext), userId, viewContext->model()->engine(), this));
}

void OpenUserProfileAction::refresh()
{
    // The base goes first, so that its result cannot override the disabling below.
    InteractiveAction::refresh();
    if (findUserOrLog(viewContext(), m_userId).isNull())
        setEnabled(false);
}

void OpenUserProfileAction::onTriggered()
{
    UserProfileDialog::popup(m_userId, viewContext());
}

} // namespace user_actions_impl
