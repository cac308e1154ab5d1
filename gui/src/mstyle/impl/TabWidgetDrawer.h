#pragma once

#include "mstyle/impl/StyleDrawer.h"

namespace mstyle_impl {

// The pane of a tab widget: the window colour inside a hairline.
class TabWidgetDrawer : public StyleDrawer
{
public:
    explicit TabWidgetDrawer(QStyle *baseStyle);

    void drawPrimitive(QStyle::PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override;

    void drawFrameTabWidget(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
};

} // namespace mstyle_impl
