#pragma once

#include "svg_icon/SvgIcon.h"

namespace options_dialog_impl {

// The dialog's own page icons, compiled in under ":/options_dialog/".
class Resources
{
public:
    static const Resources &global();

    SvgIcon fontsAndUiScaleIcon;
    SvgIcon myPresenceStatusIcon;
    SvgIcon networkProxyIcon;

private:
    Resources();
};

} // namespace options_dialog_impl
