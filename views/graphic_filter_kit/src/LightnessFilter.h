#pragma once

#include "GraphicFilter.h"

#include <QtGlobal>

namespace graphic_filter_kit {

// Blends every channel toward white (positive values) or black (negative values) by
// -100..100 percent; every pixel becomes opaque.
class LightnessFilter : public GraphicFilter
{
public:
    explicit LightnessFilter(qint16 value)
        : m_value(value)
    {
    }

    void apply(QImage *image) const override;

private:
    qint16 m_value;
};

} // namespace graphic_filter_kit
