#pragma once

#include "mstyle/impl/StyleDrawer.h"

namespace mstyle_impl {

// Item views: a tinted check mark for checked items, and accent rows in list widgets.
class ViewItemDrawer : public StyleDrawer
{
public:
    explicit ViewItemDrawer(QStyle *baseStyle);

    void drawPrimitive(QStyle::PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override;
};

} // namespace mstyle_impl
