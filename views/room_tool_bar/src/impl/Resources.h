#pragma once

#include "svg_icon/SvgIcon.h"

namespace room_tool_bar_impl {

// The module's icons under ":/room_tool_bar_impl/", loaded once per process.
class Resources
{
public:
    static const Resources *global();

    SvgIcon showRoomSidebar;
    SvgIcon hideRoomSidebar;

private:
    Resources();
};

} // namespace room_tool_bar_impl
