/*
 * Hands the user creation wizard two actions that UserActions owns the making of. Provision
 * happens at most once per view context, and each getter asks UserActions again on every call, so
 * no action pointer is held here.
 */
#include "impl/UserCreationWizardNeedsImpl.h"

#include "Model.h"
#include "UserActions.h"
#include "ViewContext.h"

namespace user_actions_impl {

UserCreationWizardNeedsImpl::UserCreationWizardNeedsImpl(ViewContext *viewContext)
    : UserCreationWizardNeeds(viewContext)
    , m_viewContext(viewContext)
{
}

void UserCreationWizardNeedsImpl::provide(ViewContext *viewContext)
{
    // The pointer is not kept: a repeated call finds the object through of(viewContext) and
    // creates nothing.
    if (!UserCreationWizardNeeds::of(viewContext))
        new UserCreationWizardNeedsImpl(viewContext);
}

QAction *UserCreationWizardNeedsImpl::userProfileAction(qint64 userId) const
{
    return UserActions::instance(userId, m_viewContext)->openUserProfileAction();
}

QAction *UserCreationWizardNeedsImpl::importUsersAction() const
{
    // The view context's action set exists before its import action is triggered.
    UserActions::instance(m_viewContext->model()->myUserId(), m_viewContext);
    return UserActions::importUsersAction(m_viewContext);
}

} // namespace user_actions_impl
