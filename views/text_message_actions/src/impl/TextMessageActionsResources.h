#pragma once

#include "svg_icon/SvgIcon.h"

namespace text_message_actions_impl {

// The module's artwork under ":/text_message_actions_impl/", loaded once per process.
class Resources
{
public:
    static const Resources *global();

    SvgIcon attachImageFromClipboardIcon;

private:
    Resources();
};

} // namespace text_message_actions_impl
