/*
 * Gives the drawers' base class paint methods that do nothing, so that a drawer overrides just the
 * kinds it declares. An element declared without its override would leave a blank.
 */
#include "mstyle/impl/StyleDrawer.h"

#include "dpi/DpiInfo.h"

#include <QWidget>

namespace mstyle_impl {

// The style is not owned and must outlive the drawer.
StyleDrawer::StyleDrawer(QStyle *baseStyle)
    : m_baseStyle(baseStyle)
{
}

StyleDrawer::~StyleDrawer() = default;

void StyleDrawer::drawComplexControl(QStyle::ComplexControl, const QStyleOptionComplex *, QPainter *,
                                     const QWidget *) const
{
}

void StyleDrawer::drawControl(QStyle::ControlElement, const QStyleOption *, QPainter *, const QWidget *) const
{
}

void StyleDrawer::drawPrimitive(QStyle::PrimitiveElement, const QStyleOption *, QPainter *, const QWidget *) const
{
}

DpiInfo StyleDrawer::dpiInfoOf(const QWidget *widget)
{
    return widget ? DpiInfo(widget) : DpiInfo();
}

} // namespace mstyle_impl
