/*
 * Loads the editor's icons from its compiled-in bundle the first time they are asked for and then
 * shares them through one constant object.
 */
#include "impl/common/Resources.h"

#include <QString>
#include <QtGlobal>

// Stands outside the namespace because Q_INIT_RESOURCE declares an external function, which would
// not be found at link time from inside one.
void user_picture_editor_impl_initResources()
{
    Q_INIT_RESOURCE(user_picture_editor_view);
}

namespace entity_picture_editor_impl {

namespace {

SvgIcon icon(const char *fileName)
{
    return SvgIcon::fromFile(QStringLiteral(":/user_picture_editor_view/") + QLatin1String(fileName));
}

} // namespace

Resources::Resources()
{
    // Comes before the icons because their paths lie in this bundle, which may not be registered
    // yet when it is linked from a static library.
    user_picture_editor_impl_initResources();
    cameraUnavailableIcon = icon("camera-unavailable.svg");
    brightnessIcon = icon("brightness.svg");
    contrastIcon = icon("contrast.svg");
    saturationIcon = icon("saturation.svg");
    lightnessIcon = icon("lightness.svg");
    colorWheelIcon = icon("color-wheel.svg");
    zoomIcon = icon("zoom.svg");
    rotateIcon = icon("rotate.svg");
    adjustIcon = icon("adjust.svg");
    filtersIcon = icon("filters.svg");
}

const Resources *Resources::globalInstance()
{
    static const Resources resources;
    return &resources;
}

} // namespace entity_picture_editor_impl
