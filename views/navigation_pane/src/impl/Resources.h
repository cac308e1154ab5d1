#pragma once

#include "svg_icon/SvgIcon.h"

namespace navigation_pane_impl {

// The module's compiled-in icons under ":/navigation_pane_impl/".
class Resources
{
public:
    static const Resources &global();

    SvgIcon optionsPageIcon;

private:
    Resources();
};

} // namespace navigation_pane_impl
