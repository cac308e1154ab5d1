/*
 * Provides one action per view context that opens the user creation wizard. The view context is
 * the action's parent, and instance() finds an existing action among its children by object name.
 */
#include "impl/CreateUserAction.h"

#include "impl/Msg.h"
#include "impl/UserActionsUtil.h"
#include "impl/UserCreationWizardNeedsImpl.h"

#include "Model.h"
#include "UserCreationWizard.h"
#include "ViewContext.h"
#include "glyphs/Glyphs.h"
#include "permission_watchers/UserPermissionWatchers.h"

namespace user_actions_impl {

namespace {

// Serves as the lookup key in instance(), so the constructor must set exactly this name; otherwise
// each call would create another action.
const QString ObjectName = QStringLiteral("user_actions_impl::CreateUserAction");

} // namespace

CreateUserAction::CreateUserAction(ViewContext *viewContext)
    : InteractiveAction(Glyphs::addUser(), Msg::createNewUser(), viewContext, viewContext)
{
    setObjectName(ObjectName);
    setPermissionWatcher(new AdminActionPermissionWatcher(myUserId(viewContext), viewContext->model()->engine(), this));
    // Done once per view context, before the action can open the wizard.
    UserCreationWizardNeedsImpl::provide(viewContext);
}

CreateUserAction *CreateUserAction::instance(ViewContext *viewContext)
{
    if (auto *found = viewContext->findChild<CreateUserAction *>(ObjectName, Qt::FindDirectChildrenOnly))
        return found;
    return new CreateUserAction(viewContext);
}

void CreateUserAction::onTriggered()
{
    UserCreationWizard::popup(viewContext());
}

} // namespace user_actions_impl
