#pragma once

#include "mstyle/impl/StyleDrawer.h"

namespace mstyle_impl {

// Radio buttons: a round indicator with a hairline outline and a centred dot.
class RadioButtonDrawer : public StyleDrawer
{
public:
    explicit RadioButtonDrawer(QStyle *baseStyle);

    void drawPrimitive(QStyle::PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override;
    void drawControl(QStyle::ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override;
};

} // namespace mstyle_impl
