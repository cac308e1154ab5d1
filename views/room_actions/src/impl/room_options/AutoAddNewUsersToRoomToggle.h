#pragma once

#include "impl/room_options/RoomOptionToggle.h"

namespace room_actions_impl {

// Whether users created later join the room by themselves.
class AutoAddNewUsersToRoomToggle : public RoomOptionToggle
{
public:
    AutoAddNewUsersToRoomToggle(qint64 roomId, ViewContext *viewContext, QWidget *parent)
        : RoomOptionToggle(AutoAddNewUsers, roomId, viewContext, parent)
    {
    }
};

} // namespace room_actions_impl
