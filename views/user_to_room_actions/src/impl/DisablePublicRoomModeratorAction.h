#pragma once

#include "impl/PublicRoomModeratorAction.h"

namespace user_to_room_actions_impl {

// Takes the moderator role away, unless it is the room's last moderator.
class DisablePublicRoomModeratorAction : public PublicRoomModeratorAction
{
public:
    DisablePublicRoomModeratorAction(qint64 roomId, qint64 userId, ViewContext *viewContext, QObject *parent)
        : PublicRoomModeratorAction(false, roomId, userId, viewContext, parent)
    {
    }
};

} // namespace user_to_room_actions_impl
