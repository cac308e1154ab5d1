/*
 * Opens a confirmation box for deleting one room and hands it the finished request; the action
 * itself sends nothing.
 */
#include "impl/DeleteRoomAction.h"

#include "impl/Msg.h"
#include "impl/RoomConfirmationBox.h"

#include "Model.h"
#include "ViewContext.h"
#include "core/Request.h"
#include "glyphs/Glyphs.h"
#include "permission_watchers/RoomPermissionWatchers.h"
#include "room/DeleteRoomRequest.h"

namespace room_actions_impl {

DeleteRoomAction::DeleteRoomAction(qint64 roomId, ViewContext *viewContext, QObject *parent)
    : InteractiveAction(Glyphs::trashCan(), Msg::deleteThisRoom(), viewContext, parent)
    , m_roomId(roomId)
{
    setPermissionWatcher(new DeleteRoomPermissionWatcher(roomId, viewContext->model()->myUserId(),
                                                         viewContext->model()->engine(), this));
}

void DeleteRoomAction::onTriggered()
{
    // The name is escaped before arg() inserts it, so that angle brackets in a room name are not
    // taken for markup.
    const QString name = viewContext()->model()->roomDisplayName(m_roomId).toHtmlEscaped();
    // The box gets the action's own permission watcher, so both go by the same permission.
    auto *box = new RoomConfirmationBox(m_roomId, Msg::deleteRoomConfirmation(), Msg::deleteRoomText().arg(name),
                                        permissionWatcher(), viewContext());
    box->setDestructive(true);
    box->setPreConfirmationEnabled(true);
    // The request takes its id now, when the box is made, and not at the confirmation.
    box->setRequest(client_server_protocol::DeleteRoomRequest(client_server_protocol::Request::nextRequestId(), m_roomId));
    viewContext()->popup(box);
}

} // namespace room_actions_impl
