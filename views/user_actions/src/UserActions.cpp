#include "UserActions.h"

#include "impl/UserActionsImpl.h"

UserActions::UserActions(QObject *parent) : QObject(parent)
{
}

UserActions *UserActions::instance(qint64 userId, ViewContext *viewContext)
{
    return user_actions_impl::UserActionsImpl::instance(userId, viewContext);
}
