#pragma once

#include "mstyle/impl/StyleDrawer.h"

namespace mstyle_impl {

// Group boxes: the base style's box with the title in the palette's text colour, framed by
// the hairline.
class GroupBoxDrawer : public StyleDrawer
{
public:
    explicit GroupBoxDrawer(QStyle *baseStyle);

    void drawComplexControl(QStyle::ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget) const override;
    void drawPrimitive(QStyle::PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override;
};

} // namespace mstyle_impl
