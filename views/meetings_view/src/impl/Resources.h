#pragma once

#include "svg_icon/SvgIcon.h"

// Registers the module's compiled-in resources (":/meetings_view_impl/").
void meetings_view_impl_initResources();

namespace meetings_view_impl {

// The navigation icons of the meetings toolbar, loaded once.
class Resources
{
public:
    static const Resources &global();

    SvgIcon m_scrollOneDayForward;
    SvgIcon m_scrollOneDayBackward;
    SvgIcon m_scrollToBeginning;
    SvgIcon m_scrollToEnd;

private:
    Resources();
};

} // namespace meetings_view_impl
