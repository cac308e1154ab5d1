/*
 * Starts the clearing of a room's history. The action deletes nothing itself: a trigger only opens
 * the confirmation box, which builds and holds the request.
 */
#include "impl/clear_chat_history/ClearChatHistoryAction.h"

#include "impl/Msg.h"
#include "impl/clear_chat_history/ClearChatHistoryConfirmationBox.h"

#include "Model.h"
#include "ViewContext.h"
#include "glyphs/Glyphs.h"
#include "permission_watchers/RoomPermissionWatchers.h"

namespace room_actions_impl {

ClearChatHistoryAction::ClearChatHistoryAction(qint64 roomId, ViewContext *viewContext, QObject *parent)
    : InteractiveAction(Glyphs::broom(), Msg::clearChatHistory(), viewContext, parent)
    , m_roomId(roomId)
{
    setPermissionWatcher(new DeleteRoomPermissionWatcher(roomId, viewContext->model()->myUserId(),
                                                         viewContext->model()->engine(), this));
}

void ClearChatHistoryAction::onTriggered()
{
    // The box shares the watcher set in the constructor, which is a child of this action.
    viewContext()->popup(new ClearChatHistoryConfirmationBox(m_roomId, permissionWatcher(), viewContext()));
}

} // namespace room_actions_impl
