#pragma once

#include "svg_icon/SvgIcon.h"

namespace screen_sharing_gui_impl {

// The module's resource root ":/screen_sharing_gui_impl/": the remote pointer, whose
// tip is the centre of its picture.
class Resources
{
public:
    static Resources *globalInstance();

    SvgIcon m_mousePointerIcon;

private:
    Resources();
};

} // namespace screen_sharing_gui_impl
