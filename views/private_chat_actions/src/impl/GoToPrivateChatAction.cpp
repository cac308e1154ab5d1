/*
 * Looks for a private room of the two users in the engine's data and lets the result decide both
 * the text and the permission. An existing room is enough to allow the action; otherwise the
 * permission watcher decides. The work after a trigger is left to GoToPrivateChatRoutine.
 */
#include "impl/GoToPrivateChatAction.h"

#include "impl/Msg.h"
#include "impl/Resources.h"

#include "Engine.h"
#include "GoToPrivateChatRoutine.h"
#include "Model.h"
#include "Room.h"
#include "RoomEngine.h"
#include "ViewContext.h"
#include "permission_watchers/RoomPermissionWatchers.h"

namespace private_chat_actions_impl {

GoToPrivateChatAction::GoToPrivateChatAction(qint64 userId, ViewContext *viewContext, QObject *parent)
    : InteractiveAction(Resources::global()->privateChatIcon, viewContext, parent)
    , m_userId(userId)
{
    setPermissionWatcher(new CreatePrivateRoomPermissionWatcher(userId, viewContext->model()->myUserId(),
                                                                viewContext->model()->engine(), this));
    // The base constructor was given an icon but no text, so the first text is set here.
    refresh();
}

bool GoToPrivateChatAction::isRoomExists() const
{
    const Model *model = viewContext()->model();
    return !model->engine()->roomEngine()->findPrivateRoomByUserIds(model->myUserId(), m_userId).isNull();
}

// The room is checked first because the watcher denies a second private room with the same user,
// which would otherwise block the way to the existing one.
bool GoToPrivateChatAction::isPermissionGranted() const
{
    return isRoomExists() || InteractiveAction::isPermissionGranted();
}

void GoToPrivateChatAction::refresh()
{
    InteractiveAction::refresh();
    setText(isRoomExists() ? Msg::openExistingChat() : Msg::startNewPrivateChat());
}

// The routine gets the view context and not this action, and it deletes itself, so nothing has to
// be kept here.
void GoToPrivateChatAction::onTriggered()
{
    (new GoToPrivateChatRoutine(m_userId, viewContext()))->startAndDeleteLater();
}

} // namespace private_chat_actions_impl
