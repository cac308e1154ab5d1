#pragma once

#include "mstyle/impl/StyleDrawer.h"

namespace mstyle_impl {

// Combo boxes: a flat field in a hairline with a small triangle, the label without a
// focus rectangle.
class ComboBoxDrawer : public StyleDrawer
{
public:
    explicit ComboBoxDrawer(QStyle *baseStyle);

    void drawComplexControl(QStyle::ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget) const override;
    void drawControl(QStyle::ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override;
};

} // namespace mstyle_impl
