#pragma once

#include "mstyle/impl/StyleDrawer.h"

class QStyleOptionTab;

namespace mstyle_impl {

// Tab bars: flat tabs with hairlines on the right and at the bottom, the selected one in
// the highlight colour, and the bar's base.
class TabBarDrawer : public StyleDrawer
{
public:
    explicit TabBarDrawer(QStyle *baseStyle);

    void drawControl(QStyle::ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override;
    void drawPrimitive(QStyle::PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override;

    void drawTabBarTab(const QStyleOptionTab *option, QPainter *painter, const QWidget *widget) const;
    void drawTabBarTabLabel(const QStyleOptionTab *option, QPainter *painter, const QWidget *widget) const;
    void drawFrameTabBarBase(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;
};

} // namespace mstyle_impl
