#pragma once

#include "GraphicFilter.h"

#include <QtGlobal>

namespace graphic_filter_kit {

// Turns every colour about the grey axis by the value in degrees; every pixel becomes
// opaque.
class ColorWheelFilter : public GraphicFilter
{
public:
    explicit ColorWheelFilter(qint16 value)
        : m_value(value)
    {
    }

    void apply(QImage *image) const override;

private:
    qint16 m_value;
};

} // namespace graphic_filter_kit
