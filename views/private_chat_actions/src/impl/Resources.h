#pragma once

#include "svg_icon/SvgIcon.h"

namespace private_chat_actions_impl {

// The module's icons under ":/private_chat_actions_impl/", loaded once per process.
class Resources
{
public:
    static const Resources *global();

    SvgIcon findPeopleIcon;
    SvgIcon privateChatIcon;

private:
    Resources();
};

} // namespace private_chat_actions_impl
