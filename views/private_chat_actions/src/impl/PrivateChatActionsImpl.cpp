/*
 * Keeps one shared create action for the whole set, but makes a new go-to action on every call,
 * since each is bound to one user.
 */
#include "impl/PrivateChatActionsImpl.h"

#include "impl/CreatePrivateChatAction.h"
#include "impl/GoToPrivateChatAction.h"

#include "ViewContext.h"

namespace private_chat_actions_impl {

PrivateChatActionsImpl::PrivateChatActionsImpl(ViewContext *viewContext)
    : PrivateChatActions(viewContext)
    , m_viewContext(viewContext)
    , m_createPrivateChatAction(new CreatePrivateChatAction(viewContext, this))
{
}

QAction *PrivateChatActionsImpl::createPrivateChatAction() const
{
    return m_createPrivateChatAction;
}

QAction *PrivateChatActionsImpl::createGoToPrivateChatAction(qint64 userId, QObject *parent) const
{
    // The given parent owns the action; the set keeps no pointer to it.
    return new GoToPrivateChatAction(userId, m_viewContext, parent);
}

} // namespace private_chat_actions_impl
