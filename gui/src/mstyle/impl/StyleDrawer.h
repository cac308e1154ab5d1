#pragma once

#include "mstyle/impl/StyleDrawerDuty.h"

#include <QStyle>

class DpiInfo;
class QPainter;
class QStyleOption;
class QStyleOptionComplex;
class QWidget;

namespace mstyle_impl {

// Base of the drawers of the application style. A drawer declares its elements in its
// constructor; the style hands it exactly those, with the painter state saved and
// antialiasing on. Metrics, rectangles and other elements are asked of proxyStyle(), so
// that they pass through the application style again; elements a drawer leaves alone
// go straight to baseStyle().
class StyleDrawer
{
public:
    explicit StyleDrawer(QStyle *baseStyle);
    virtual ~StyleDrawer();

    StyleDrawer(const StyleDrawer &) = delete;
    StyleDrawer &operator=(const StyleDrawer &) = delete;

    virtual void drawComplexControl(QStyle::ComplexControl control, const QStyleOptionComplex *option,
                                    QPainter *painter, const QWidget *widget) const;
    virtual void drawControl(QStyle::ControlElement element, const QStyleOption *option, QPainter *painter,
                             const QWidget *widget) const;
    virtual void drawPrimitive(QStyle::PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                               const QWidget *widget) const;

    StyleDrawerDuty duty() const { return m_duty; }

    // The size conversions of the widget, or the default 96 DPI ones without a widget.
    static DpiInfo dpiInfoOf(const QWidget *widget);

protected:
    QStyle *baseStyle() const { return m_baseStyle; }
    const QStyle *proxyStyle() const { return m_baseStyle->proxy(); }

    void setCanDrawComplexControl(QStyle::ComplexControl control) { m_duty.setCanDrawComplexControl(control); }
    void setCanDrawControl(QStyle::ControlElement element) { m_duty.setCanDrawControl(element); }
    void setCanDrawPrimitive(QStyle::PrimitiveElement element) { m_duty.setCanDrawPrimitive(element); }

private:
    QStyle *m_baseStyle = nullptr;
    StyleDrawerDuty m_duty;
};

} // namespace mstyle_impl
