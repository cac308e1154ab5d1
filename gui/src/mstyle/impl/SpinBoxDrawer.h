#pragma once

#include "mstyle/impl/StyleDrawer.h"

namespace mstyle_impl {

// Spin boxes: a flat field in a hairline, a hairline before the buttons and small
// triangles, the button under the cursor in the translucent accent.
class SpinBoxDrawer : public StyleDrawer
{
public:
    explicit SpinBoxDrawer(QStyle *baseStyle);

    void drawComplexControl(QStyle::ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget) const override;
    void drawPrimitive(QStyle::PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override;
};

} // namespace mstyle_impl
