/*
 * Provides the action that opens the manage users window. The view context serves as the registry:
 * instance looks there by object name and creates the action only if none is found.
 */
#include "impl/manage_users/ManageUsersAction.h"

#include "impl/UserActionsUtil.h"
#include "impl/manage_users/ManageUsersWidget.h"

#include "Model.h"
#include "ViewContext.h"
#include "glyphs/Glyphs.h"
#include "permission_watchers/UserPermissionWatchers.h"

namespace user_actions_impl {

ManageUsersAction::ManageUsersAction(ViewContext *viewContext)
    : InteractiveAction(Glyphs::manageUsers(), ManageUsersWidget::titleText(), viewContext, viewContext)
{
    // Must be the same name that instance searches for; otherwise each call would create another
    // action.
    setObjectName(QString::fromLatin1(staticMetaObject.className()));
    setPermissionWatcher(new AdminActionPermissionWatcher(myUserId(viewContext), viewContext->model()->engine(), this));
}

ManageUsersAction *ManageUsersAction::instance(ViewContext *viewContext)
{
    const QString name = QString::fromLatin1(staticMetaObject.className());
    if (auto *found = viewContext->findChild<ManageUsersAction *>(name, Qt::FindDirectChildrenOnly))
        return found;
    return new ManageUsersAction(viewContext);
}

void ManageUsersAction::onTriggered()
{
    ManageUsersWidget::popup(viewContext());
}

} // namespace user_actions_impl
