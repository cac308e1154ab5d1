#pragma once

#include "mstyle/impl/StyleDrawer.h"

namespace mstyle_impl {

// Every styled frame: a hairline, in the translucent accent while focused and editable.
class FrameDrawer : public StyleDrawer
{
public:
    explicit FrameDrawer(QStyle *baseStyle);

    void drawPrimitive(QStyle::PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override;
};

} // namespace mstyle_impl
