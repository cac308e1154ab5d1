/*
 * Forwards the static entry points of the public class to the implementation classes, so callers
 * need only the abstract interface. Per-user actions come from UserActionsImpl, while creating,
 * importing and managing users each have a class of their own, looked up by view context alone.
 */
#include "UserActions.h"

#include "impl/CreateUserAction.h"
#include "impl/UserActionsImpl.h"
#include "impl/import_users/ImportUsersAction.h"
#include "impl/manage_users/ManageUsersAction.h"

UserActions::UserActions(QObject *parent) : QObject(parent)
{
}

UserActions *UserActions::instance(qint64 userId, ViewContext *viewContext)
{
    return user_actions_impl::UserActionsImpl::instance(userId, viewContext);
}

QAction *UserActions::createUserAction(ViewContext *viewContext)
{
    return user_actions_impl::CreateUserAction::instance(viewContext);
}

QAction *UserActions::importUsersAction(ViewContext *viewContext)
{
    return user_actions_impl::ImportUsersAction::instance(viewContext);
}

QAction *UserActions::manageUsersAction(ViewContext *viewContext)
{
    return user_actions_impl::ManageUsersAction::instance(viewContext);
}
