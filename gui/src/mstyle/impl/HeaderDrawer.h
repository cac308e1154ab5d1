#pragma once

#include "mstyle/impl/StyleDrawer.h"

namespace mstyle_impl {

// The empty area of header views; sections, labels and sort indicators stay with the base
// style.
class HeaderDrawer : public StyleDrawer
{
public:
    explicit HeaderDrawer(QStyle *baseStyle);

    void drawControl(QStyle::ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override;
};

} // namespace mstyle_impl
