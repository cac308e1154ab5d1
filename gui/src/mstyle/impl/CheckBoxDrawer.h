#pragma once

#include "mstyle/impl/StyleDrawer.h"

namespace mstyle_impl {

// Check boxes: a hairline box over the base colour, hover in the translucent accent, and a
// tinted check mark.
class CheckBoxDrawer : public StyleDrawer
{
public:
    explicit CheckBoxDrawer(QStyle *baseStyle);

    void drawPrimitive(QStyle::PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override;
    void drawControl(QStyle::ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override;
};

} // namespace mstyle_impl
