#pragma once

#include "impl/common/AdjustmentType.h"

class QImage;

namespace entity_picture_editor_impl {

// One adjustment value turned into its pixel filter or geometric transform, in place;
// the neutral value leaves the image alone.
class AdjustmentsApplyer
{
public:
    AdjustmentsApplyer() = delete;

    static void applyBrightness(QImage *image, int value);
    static void applyContrast(QImage *image, int value);
    static void applySaturation(QImage *image, int value);
    static void applyLightness(QImage *image, int value);
    static void applyHue(QImage *image, int value);
    static void applyRotation(QImage *image, int value);
    static void applyZoom(QImage *image, int value);
    // The function of the type; nothing for a value outside the table.
    static void applyAdjustment(AdjustmentType type, int value, QImage *image);

    // The value that leaves the image alone: 100 for the zoom, 0 for the others.
    static int neutralValue(AdjustmentType type);
};

} // namespace entity_picture_editor_impl
