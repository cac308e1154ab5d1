#pragma once

#include "mstyle/impl/StyleDrawer.h"

namespace mstyle_impl {

// Menu bars: the base colour with a bottom hairline that runs on under the items.
class MenuBarDrawer : public StyleDrawer
{
public:
    explicit MenuBarDrawer(QStyle *baseStyle);

    void drawControl(QStyle::ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override;
};

} // namespace mstyle_impl
