/*
 * A plain value type for the seven adjustments; two snapshots are equal only when all seven
 * numbers match.
 */
#pragma once

namespace entity_picture_editor_impl {

// The value of every adjustment at one moment.
struct AdjustmentsSnapshot
{
    // All parameters are ints, so the compiler cannot notice swapped arguments. The order differs
    // from AdjustmentType: hue comes before saturation, and rotation before zoom.
    AdjustmentsSnapshot(int brightness, int contrast, int hue, int saturation, int lightness, int rotation, int zoom)
        : brightness(brightness)
        , contrast(contrast)
        , hue(hue)
        , saturation(saturation)
        , lightness(lightness)
        , rotation(rotation)
        , zoom(zoom)
    {
    }

    bool operator==(const AdjustmentsSnapshot &other) const = default;

    int brightness;
    int contrast;
    int hue;
    int saturation;
    int lightness;
    int rotation;
    int zoom;
};

} // namespace entity_picture_editor_impl
