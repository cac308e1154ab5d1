/*
 * Finds or creates the one action set of a view context, which owns it as a child.
 */
#include "PrivateChatActions.h"

#include "impl/PrivateChatActionsImpl.h"

#include "ViewContext.h"

PrivateChatActions::PrivateChatActions(QObject *parent) : QObject(parent)
{
}

PrivateChatActions *PrivateChatActions::instance(ViewContext *viewContext)
{
    // The implementation's class name serves as the lookup key, so the new object must be given it
    // below or each call would create another set.
    const QString objectName =
        QString::fromLatin1(private_chat_actions_impl::PrivateChatActionsImpl::staticMetaObject.className());
    if (auto *set = viewContext->findChild<PrivateChatActions *>(objectName, Qt::FindDirectChildrenOnly))
        return set;
    auto *set = new private_chat_actions_impl::PrivateChatActionsImpl(viewContext);
    set->setObjectName(objectName);
    return set;
}
