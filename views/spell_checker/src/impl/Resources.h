#pragma once

#include "svg_icon/SvgIcon.h"

namespace spell_checker_impl {

// The module's artwork under ":/spell_checker_impl/".
class Resources
{
public:
    static const Resources &global();

    SvgIcon m_pageIcon;

private:
    Resources();
};

} // namespace spell_checker_impl
