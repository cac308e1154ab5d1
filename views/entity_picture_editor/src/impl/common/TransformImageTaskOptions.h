#pragma once

#include "impl/common/FilterId.h"

#include <QRect>
#include <QSize>

#include <optional>

namespace entity_picture_editor_impl {

// What one transformation does; an unset member is a step the pipeline skips.
struct TransformImageTaskOptions
{
    // The area of the rotated and zoomed picture to keep, in its pixels.
    std::optional<QRect> cropArea;
    // Size of the result, reached last, aspect ratio ignored.
    std::optional<QSize> targetSize;
    std::optional<FilterId> filterId;
    std::optional<int> rotation;
    std::optional<int> zoom;
    std::optional<int> brightness;
    std::optional<int> contrast;
    std::optional<int> saturation;
    std::optional<int> lightness;
    std::optional<int> hue;
};

} // namespace entity_picture_editor_impl
