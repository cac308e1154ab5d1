#pragma once

#include "GraphicFilter.h"

namespace graphic_filter_kit {

// Turns every pixel grey (0.1 red, 0.6 green, 0.3 blue); alpha stays.
class GrayscaleFilter : public GraphicFilter
{
public:
    void apply(QImage *image) const override;
};

} // namespace graphic_filter_kit
