#pragma once

#include "GraphicFilter.h"

#include <QtGlobal>

namespace graphic_filter_kit {

// Brightens or darkens each channel by a factor of its tone band (shadows, mid-tones,
// highlights); every pixel becomes opaque.
class BrightnessFilter : public GraphicFilter
{
public:
    explicit BrightnessFilter(qint16 value)
        : m_value(value)
    {
    }

    void apply(QImage *image) const override;

private:
    qint16 m_value;
};

} // namespace graphic_filter_kit
