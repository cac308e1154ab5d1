#pragma once

#include "mstyle/impl/StyleDrawer.h"

namespace mstyle_impl {

// MScrollBar: nothing but a rounded bar that thickens under the pointer; plain scroll bars
// keep the base style's look.
class ScrollBarDrawer : public StyleDrawer
{
public:
    explicit ScrollBarDrawer(QStyle *baseStyle);

    void drawComplexControl(QStyle::ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget) const override;
    void drawControl(QStyle::ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override;
};

} // namespace mstyle_impl
