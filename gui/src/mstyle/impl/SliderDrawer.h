#pragma once

#include "mstyle/impl/StyleDrawer.h"

namespace mstyle_impl {

// Sliders: a rounded groove, blue up to the handle and grey after it, optional tick marks and
// a round white handle with a faint outline.
class SliderDrawer : public StyleDrawer
{
public:
    explicit SliderDrawer(QStyle *baseStyle);

    void drawComplexControl(QStyle::ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget) const override;
    void drawComplexControlMacOS(QStyle::ComplexControl control, const QStyleOptionComplex *option,
                                 QPainter *painter, const QWidget *widget) const;
};

} // namespace mstyle_impl
