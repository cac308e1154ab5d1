#pragma once

#include "svg_icon/SvgIcon.h"

namespace palette_settings_impl {

// The module's artwork under ":/palette_settings/".
class Resources
{
public:
    static const Resources &global();

    SvgIcon m_settingsIcon;

private:
    Resources();
};

} // namespace palette_settings_impl
