#pragma once

#include "impl/PublicRoomModeratorAction.h"

namespace user_to_room_actions_impl {

// Makes a member of a group chat its moderator.
class EnablePublicRoomModeratorAction : public PublicRoomModeratorAction
{
public:
    EnablePublicRoomModeratorAction(qint64 roomId, qint64 userId, ViewContext *viewContext, QObject *parent)
        : PublicRoomModeratorAction(true, roomId, userId, viewContext, parent)
    {
    }
};

} // namespace user_to_room_actions_impl
