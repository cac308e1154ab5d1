#pragma once

#include "impl/room_options/RoomOptionToggle.h"

namespace room_actions_impl {

// Whether users may add themselves to the room.
class CanUsersSelfAddToRoomToggle : public RoomOptionToggle
{
public:
    CanUsersSelfAddToRoomToggle(qint64 roomId, ViewContext *viewContext, QWidget *parent)
        : RoomOptionToggle(CanUsersSelfAdd, roomId, viewContext, parent)
    {
    }
};

} // namespace room_actions_impl
