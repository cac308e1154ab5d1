/*
 * Finds or makes the one action factory of a view context, with the context's own child list as
 * the registry.
 */
#include "UserToRoomActions.h"

#include "impl/UserToRoomActionsImpl.h"

#include "ViewContext.h"
#include "prime/StringUtil.h"

UserToRoomActions::UserToRoomActions(QObject *parent) : QObject(parent)
{
}

UserToRoomActions *UserToRoomActions::instance(ViewContext *viewContext)
{
    static const QString objectName = StringUtil::fullClassNameFromFullMethodName(QString::fromLatin1(Q_FUNC_INFO));
    if (auto *set = viewContext->findChild<UserToRoomActions *>(objectName, Qt::FindDirectChildrenOnly))
        return set;
    auto *set = new user_to_room_actions_impl::UserToRoomActionsImpl(viewContext);
    // This name is what the lookup above matches; without it each call would make another factory.
    set->setObjectName(objectName);
    return set;
}
