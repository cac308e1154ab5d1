#pragma once

#include "svg_icon/SvgIcon.h"

// Registers the editor's compiled-in bundle user_picture_editor_view.
void user_picture_editor_impl_initResources();

namespace entity_picture_editor_impl {

// The editor's artwork under ":/user_picture_editor_view/", loaded once per process.
class Resources
{
public:
    static const Resources *globalInstance();

    SvgIcon cameraUnavailableIcon;
    SvgIcon brightnessIcon;
    SvgIcon contrastIcon;
    SvgIcon saturationIcon;
    SvgIcon lightnessIcon;
    SvgIcon colorWheelIcon;
    SvgIcon zoomIcon;
    SvgIcon rotateIcon;
    SvgIcon adjustIcon;
    SvgIcon filtersIcon;

private:
    Resources();
};

} // namespace entity_picture_editor_impl
