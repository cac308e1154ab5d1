#pragma once

#include "GraphicFilter.h"

namespace graphic_filter_kit {

// Sepia toning in two passes: a warm tone from the pixel's luma, then a stretch that
// brings the brightest written channel to 255; alpha stays.
class SepiaFilter : public GraphicFilter
{
public:
    void apply(QImage *image) const override;
};

} // namespace graphic_filter_kit
