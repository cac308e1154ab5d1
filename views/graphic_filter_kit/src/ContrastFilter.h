#pragma once

#include "GraphicFilter.h"

#include <QtGlobal>

namespace graphic_filter_kit {

// Spreads or pulls the channels around 128 by the usual contrast-correction factor; every
// pixel becomes opaque.
class ContrastFilter : public GraphicFilter
{
public:
    explicit ContrastFilter(qint16 value)
        : m_value(value)
    {
    }

    void apply(QImage *image) const override;

private:
    qint16 m_value;
};

} // namespace graphic_filter_kit
