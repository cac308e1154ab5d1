#pragma once

#include "GraphicFilter.h"

#include <QtGlobal>

namespace graphic_filter_kit {

// Moves the channels away from grey (positive values) or toward the pixel's grey
// (negative values) by -100..100 percent; every pixel becomes opaque.
class SaturationFilter : public GraphicFilter
{
public:
    explicit SaturationFilter(qint16 value)
        : m_value(value)
    {
    }

    void apply(QImage *image) const override;

private:
    qint16 m_value;
};

} // namespace graphic_filter_kit
