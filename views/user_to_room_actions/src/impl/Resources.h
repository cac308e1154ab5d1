#pragma once

#include "svg_icon/SvgIcon.h"

namespace user_to_room_actions_impl {

// The module's icons under ":/user_to_room_actions_impl/", loaded once per process.
class Resources
{
public:
    static const Resources *global();

    SvgIcon enablePublicRoomModeratorRole;
    SvgIcon disablePublicRoomModeratorRole;
    SvgIcon archiveRoom;
    SvgIcon unarchiveRoom;
    SvgIcon pinRoom;
    SvgIcon unpinRoom;
    SvgIcon muteNotifications;
    SvgIcon unmuteNotifications;

private:
    Resources();
};

} // namespace user_to_room_actions_impl
