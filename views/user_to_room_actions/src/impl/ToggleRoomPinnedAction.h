#pragma once

#include "impl/RoomRelationToggleAction.h"

namespace user_to_room_actions_impl {

// Pins or unpins the room for my user.
class ToggleRoomPinnedAction : public RoomRelationToggleAction
{
    Q_OBJECT

public:
    ToggleRoomPinnedAction(qint64 roomId, ViewContext *viewContext, QObject *parent)
        : RoomRelationToggleAction(Pinned, roomId, viewContext, parent)
    {
    }
};

} // namespace user_to_room_actions_impl
