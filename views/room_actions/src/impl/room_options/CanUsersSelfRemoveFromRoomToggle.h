#pragma once

#include "impl/room_options/RoomOptionToggle.h"

namespace room_actions_impl {

// Whether members may leave the room.
class CanUsersSelfRemoveFromRoomToggle : public RoomOptionToggle
{
public:
    CanUsersSelfRemoveFromRoomToggle(qint64 roomId, ViewContext *viewContext, QWidget *parent)
        : RoomOptionToggle(CanUsersSelfRemove, roomId, viewContext, parent)
    {
    }
};

} // namespace room_actions_impl
