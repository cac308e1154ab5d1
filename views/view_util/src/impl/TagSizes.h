#pragma once

#include "drawers/TagDrawer.h"

#include <QtGlobal>

#include <cmath>

namespace view_util_impl {

// The device-pixel height of a tag of a logical size: floor(size x ratio).
inline int tagHeightInPixels(int size, double devicePixelRatio)
{
    return static_cast<int>(std::floor(size * devicePixelRatio));
}

// The tags' proportions: stroke and shadow an eighteenth and a twelfth of the height,
// computed from the unrounded height.
inline void applyTagHeight(double height, TagDrawer *drawer)
{
    drawer->setHeight(static_cast<int>(height));
    drawer->setStrokeSize(qRound(height / 18.0));
    drawer->setShadowSize(qRound(height / 12.0));
}

} // namespace view_util_impl
