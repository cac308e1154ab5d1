/*
 * Gives the action its glyph, label and permission watcher, and opens the options dialog for the
 * stored room id when triggered.
 */
#include "ShowRoomOptionsDialogAction.h"

#include "impl/Msg.h"
#include "impl/room_options/RoomOptionsDialog.h"

#include "Model.h"
#include "ViewContext.h"
#include "glyphs/Glyphs.h"
#include "permission_watchers/RoomPermissionWatchers.h"

using room_actions_impl::Msg;

ShowRoomOptionsDialogAction *ShowRoomOptionsDialogAction::create(qint64 roomId, ViewContext *viewContext,
                                                                 QObject *parent)
{
    return new ShowRoomOptionsDialogAction(roomId, viewContext, parent);
}

ShowRoomOptionsDialogAction::ShowRoomOptionsDialogAction(qint64 roomId, ViewContext *viewContext, QObject *parent)
    : InteractiveAction(Glyphs::settings(), Msg::chatRoomOptions(), viewContext, parent)
    , m_roomId(roomId)
{
    // The watcher is made for this room and the profile's own user, so it reflects what this user
    // may do there. Each action gets its own watcher, as each menu gets its own action.
    setPermissionWatcher(new ModeratePublicRoomPermissionWatcher(roomId, viewContext->model()->myUserId(),
                                                                 viewContext->model()->engine(), this));
}

void ShowRoomOptionsDialogAction::onTriggered()
{
    room_actions_impl::RoomOptionsDialog::popup(m_roomId, viewContext());
}
