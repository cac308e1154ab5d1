/*
 * Offers the cloning of one room and leaves the naming and the request to the dialog. The action
 * takes its text from the dialog's titleText(), so the two share one wording.
 */
#include "impl/clone_public_room/ClonePublicRoomAction.h"

#include "impl/clone_public_room/ClonePublicRoomDialog.h"

#include "Model.h"
#include "ViewContext.h"
#include "glyphs/Glyphs.h"
#include "permission_watchers/RoomPermissionWatchers.h"

namespace room_actions_impl {

ClonePublicRoomAction::ClonePublicRoomAction(qint64 roomId, ViewContext *viewContext, QObject *parent)
    : InteractiveAction(Glyphs::copyText(), ClonePublicRoomDialog::titleText(), viewContext, parent)
    , m_roomId(roomId)
{
    // The watcher is a child of the action and goes away with it.
    setPermissionWatcher(
        new ClonePublicRoomPermissionWatcher(roomId, viewContext->model()->myUserId(), viewContext->model()->engine(), this));
}

void ClonePublicRoomAction::onTriggered()
{
    ClonePublicRoomDialog::popup(m_roomId, viewContext());
}

} // namespace room_actions_impl
