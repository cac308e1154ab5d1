#pragma once

#include "mstyle/impl/StyleDrawer.h"

#include <QMargins>

class QStyleOptionMenuItem;

namespace mstyle_impl {

// Between a menu item's rectangle and its highlight, in dip.
inline const QMargins MenuItemMargins(1, 1, 1, 1);
// Between the highlight and the item's contents, in dip.
inline const QMargins MenuItemPaddings(4, 4, 2, 4);

// Menus: the panel, its hairline frame and every item with its icon cell, indicators,
// label, shortcut and sub-menu arrow.
class MenuDrawer : public StyleDrawer
{
public:
    explicit MenuDrawer(QStyle *baseStyle);

    void drawPrimitive(QStyle::PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override;
    void drawControl(QStyle::ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override;

    static QSize sizeFromContents(const QStyleOptionMenuItem *option, const QSize &contentsSize,
                                  const QWidget *widget);

private:
    void drawMenuItem(const QStyleOptionMenuItem *option, QPainter *painter, const QWidget *widget) const;
};

} // namespace mstyle_impl
