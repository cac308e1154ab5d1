/*
 * Opens the rename dialog of one room when triggered; its permission watcher is built from that
 * room and the present user's id.
 */
#include "impl/rename_public_room/RenamePublicRoomAction.h"

#include "impl/rename_public_room/RenamePublicRoomDialog.h"

#include "Model.h"
#include "ViewContext.h"
#include "glyphs/Glyphs.h"
#include "permission_watchers/RoomPermissionWatchers.h"

namespace room_actions_impl {

RenamePublicRoomAction::RenamePublicRoomAction(qint64 roomId, ViewContext *viewContext, QObject *parent)
    : InteractiveAction(Glyphs::edit(), RenamePublicRoomDialog::titleText(), viewContext, parent)
    , m_roomId(roomId)
{
    setPermissionWatcher(
        new ModeratePublicRoomPermissionWatcher(roomId, viewContext->model()->myUserId(), viewContext->model()->engine(), this));
}

void RenamePublicRoomAction::onTriggered()
{
    // popup keys the dialog by room, so the action holds no pointer to it.
    RenamePublicRoomDialog::popup(m_roomId, viewContext());
}

} // namespace room_actions_impl
