/*
 * Ties one action to the members dialog of a room: the constructor sets icon, text and permission
 * watcher, and a trigger opens the dialog.
 */
#include "impl/AddRemovePublicRoomUsersAction.h"

#include "impl/AddRemovePublicRoomUsersDialog.h"
#include "impl/Msg.h"

#include "Model.h"
#include "ViewContext.h"
#include "glyphs/Glyphs.h"
#include "permission_watchers/RoomPermissionWatchers.h"

namespace user_to_room_actions_impl {

AddRemovePublicRoomUsersAction::AddRemovePublicRoomUsersAction(qint64 roomId, ViewContext *viewContext,
                                                               QObject *parent)
    : InteractiveAction(Glyphs::addUser(), Msg::addRemoveUsers(), viewContext, parent)
    , m_roomId(roomId)
{
    // The right watched is my own user's in this room, whoever is found in the dialog later; as a
    // child, the watcher goes with the action.
    setPermissionWatcher(new ModeratePublicRoomPermissionWatcher(roomId, viewContext->model()->myUserId(),
                                                                 viewContext->model()->engine(), this));
}

void AddRemovePublicRoomUsersAction::onTriggered()
{
    AddRemovePublicRoomUsersDialog::popup(m_roomId, viewContext());
}

} // namespace user_to_room_actions_impl
