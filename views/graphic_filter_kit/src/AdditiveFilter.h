#pragma once

#include "GraphicFilter.h"

#include <QRgb>

namespace graphic_filter_kit {

// Adds the red, green and blue of a colour to every pixel, each sum held at 255; alpha
// stays.
class AdditiveFilter : public GraphicFilter
{
public:
    explicit AdditiveFilter(QRgb color)
        : m_color(color)
    {
    }

    void apply(QImage *image) const override;

private:
    QRgb m_color;
};

} // namespace graphic_filter_kit
