/*
 * Turns an adjustment value into a change of the image's pixels or geometry. applyAdjustment picks
 * a function by type, and that function returns at once on the neutral value, so an unchanged
 * picture is neither filtered nor resampled. Ranges and pixel format are not checked here: values
 * are expected within the limits of AdjustmentInfo, and TransformImageTask converts the format
 * before the colour filters.
 */
#include "impl/common/AdjustmentsApplyer.h"

#include "BrightnessFilter.h"
#include "ColorWheelFilter.h"
#include "ContrastFilter.h"
#include "ImageRotator.h"
#include "ImageZoomer.h"
#include "LightnessFilter.h"
#include "SaturationFilter.h"

#include <QImage>

namespace entity_picture_editor_impl {

using namespace graphic_filter_kit;

void AdjustmentsApplyer::applyBrightness(QImage *image, int value)
{
    // The filter takes a qint16, so a value beyond 32767 would wrap around; the limits in
    // AdjustmentInfo stay far below that.
    if (value != 0)
        BrightnessFilter(qint16(value)).apply(image);
}

void AdjustmentsApplyer::applyContrast(QImage *image, int value)
{
    if (value != 0)
        ContrastFilter(qint16(value)).apply(image);
}

void AdjustmentsApplyer::applySaturation(QImage *image, int value)
{
    if (value != 0)
        SaturationFilter(qint16(value)).apply(image);
}

void AdjustmentsApplyer::applyLightness(QImage *image, int value)
{
    if (value != 0)
        LightnessFilter(qint16(value)).apply(image);
}

void AdjustmentsApplyer::applyHue(QImage *image, int value)
{
    if (value != 0)
        ColorWheelFilter(qint16(value)).apply(image);
}

void AdjustmentsApplyer::applyRotation(QImage *image, int value)
{
    if (value != 0)
        ImageRotator::rotate(image, qint16(value));
}

void AdjustmentsApplyer::applyZoom(QImage *image, int value)
{
    // Percent becomes a factor: 150 gives 1.5. With an integer 100 as divisor it would be cut to
    // 1.
    if (value != 100)
        ImageZoomer::zoom(image, value / 100.0);
}

void AdjustmentsApplyer::applyAdjustment(AdjustmentType type, int value, QImage *image)
{
    switch (type.value()) {
    case AdjustmentType::Brightness:
        applyBrightness(image, value);
        break;
    case AdjustmentType::Contrast:
        applyContrast(image, value);
        break;
    case AdjustmentType::Saturation:
        applySaturation(image, value);
        break;
    case AdjustmentType::Lightness:
        applyLightness(image, value);
        break;
    case AdjustmentType::Hue:
        applyHue(image, value);
        break;
    case AdjustmentType::Zoom:
        applyZoom(image, value);
        break;
    case AdjustmentType::Rotation:
        applyRotation(image, value);
        break;
    default:
        break;
    }
}

int AdjustmentsApplyer::neutralValue(AdjustmentType type)
{
    // Must match the constants tested in the functions above, since TransformImageTask skips a
    // step on this value without calling applyAdjustment.
    return type == AdjustmentType::Zoom ? 100 : 0;
}

} // namespace entity_picture_editor_impl
