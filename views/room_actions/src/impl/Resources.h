#pragma once

#include "svg_icon/SvgIcon.h"

namespace room_actions_impl {

// The module's artwork under ":/room_actions_impl/", loaded once per process.
class Resources
{
public:
    static const Resources *global();

    SvgIcon createPublicRoomIcon;

private:
    Resources();
};

} // namespace room_actions_impl
