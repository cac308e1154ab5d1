#pragma once

#include "svg_icon/SvgIcon.h"

namespace mstyle_impl {

// The style's own artwork from the resource root ":/mstyle_impl/", loaded on first use.
class Resources
{
public:
    static const Resources &global();

    SvgIcon checkMark;

private:
    Resources();
};

} // namespace mstyle_impl
