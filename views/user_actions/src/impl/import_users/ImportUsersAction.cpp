/*
 * Opens the import wizard through an action shared by the whole view context. The context is both
 * the parent and the place where the action is looked up, so no separate registry is needed.
 */
#include "impl/import_users/ImportUsersAction.h"

#include "impl/Msg.h"
#include "impl/Resources.h"
#include "impl/UserActionsUtil.h"
#include "impl/import_users/ImportUsersWizard.h"

#include "Model.h"
#include "ViewContext.h"
#include "permission_watchers/UserPermissionWatchers.h"

namespace user_actions_impl {

namespace {

const QString ObjectName = QStringLiteral("user_actions_impl::ImportUsersAction");

} // namespace

ImportUsersAction::ImportUsersAction(ViewContext *viewContext)
    : InteractiveAction(Resources::global()->importUsersIcon, Msg::importUsersAction(), viewContext,
                        viewContext)
{
    // Must be the name that instance searches for; with another one each call would create a
    // further action.
    setObjectName(ObjectName);
    setToolTip(Msg::importUsersFromJson());
    setPermissionWatcher(new AdminActionPermissionWatcher(myUserId(viewContext), viewContext->model()->engine(), this));
}

ImportUsersAction *ImportUsersAction::instance(ViewContext *viewContext)
{
    // Only direct children are searched, which suffices because the constructor makes the context
    // the parent.
    if (auto *found = viewContext->findChild<ImportUsersAction *>(ObjectName, Qt::FindDirectChildrenOnly))
        return found;
    return new ImportUsersAction(viewContext);
}

void ImportUsersAction::onTriggered()
{
    ImportUsersWizard::popup(viewContext());
}

} // namespace user_actions_impl
