/*
 * Provides the action that opens the dialog for a new group chat. Callers get it through
 * instance(), which finds it among the view context's children or creates it there, so no separate
 * registry is needed.
 */
#include "impl/create_public_room/CreatePublicRoomAction.h"

#include "impl/Resources.h"
#include "impl/create_public_room/CreatePublicRoomDialog.h"

#include "Model.h"
#include "ViewContext.h"
#include "permission_watchers/RoomPermissionWatchers.h"
#include "prime/StringUtil.h"

namespace room_actions_impl {

CreatePublicRoomAction::CreatePublicRoomAction(ViewContext *viewContext)
    : InteractiveAction(Resources::global()->createPublicRoomIcon, CreatePublicRoomDialog::titleText(), viewContext,
                        viewContext)
{
    setPermissionWatcher(
        new CreatePublicRoomPermissionWatcher(viewContext->model()->myUserId(), viewContext->model()->engine(), this));
}

CreatePublicRoomAction *CreatePublicRoomAction::instance(ViewContext *viewContext)
{
    // Static, so the name is worked out once; it must match the object name set below, or the
    // lookup would miss and each call would add another action.
    static const QString objectName = StringUtil::fullClassNameFromFullMethodName(QString::fromLatin1(Q_FUNC_INFO));
    // Looks at direct children only, which fits the constructor making the view context the
    // parent.
    if (auto *action = viewContext->findChild<CreatePublicRoomAction *>(objectName, Qt::FindDirectChildrenOnly))
        return action;
    auto *action = new CreatePublicRoomAction(viewContext);
    action->setObjectName(objectName);
    return action;
}

void CreatePublicRoomAction::onTriggered()
{
    CreatePublicRoomDialog::popup(viewContext());
}

} // namespace room_actions_impl
