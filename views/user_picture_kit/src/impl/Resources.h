#pragma once

#include "svg_icon/SvgIcon.h"

// Registers the module's compiled-in bundle user_picture_kit_impl.
void user_picture_kit_impl_initResources();

namespace user_picture_kit_impl {

// The module's artwork under ":/user_picture_kit_impl/", loaded once per process on first
// use from any thread and never changed afterwards.
class Resources
{
public:
    static const Resources *global();

    // A head-and-shoulders outline in black strokes on a 64 x 64 view box.
    SvgIcon userPicturePlaceholderIcon;

private:
    Resources();
};

} // namespace user_picture_kit_impl
