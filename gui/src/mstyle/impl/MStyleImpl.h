/*
 * Presents one style to Qt and answers its drawing, geometry and metric queries in front of a base
 * style. Painting requests come in through the const overrides, while m_drawers holds the drawers
 * that this one style object shares between them. Rectangles, hints and sizes are virtual as well,
 * so a drawer that asks through a proxy style gets the overridden answers rather than the base
 * ones.
 */
#pragma once

#include "mstyle/MStyle.h"
#include "mstyle/impl/StyleDrawers.h"

namespace mstyle_impl {

// The application style: hands its drawers their elements and answers the metrics,
// hints, sizes, rectangles, hit tests and icons that differ from the base style.
class MStyleImpl : public MStyle
{
public:
    explicit MStyleImpl(QStyle *baseStyle);

    // Overriding one polish overload hides the inherited ones for palettes and applications, so
    // the using-declaration after it brings them back into scope.
    void polish(QWidget *widget) override;
    using QProxyStyle::polish;
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
    QRect subElementRect(SubElement element, const QStyleOption *option, const QWidget *widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget = nullptr) const override;
    // Has to agree with subControlRect for the same option, or a click would land on another part
    // than the one seen under the pointer.
    SubControl hitTestComplexControl(ComplexControl control, const QStyleOptionComplex *option, const QPoint &pos,
                                     const QWidget *widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl subControl,
                         const QWidget *widget) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget) const override;
    int styleHint(StyleHint hint, const QStyleOption *option = nullptr, const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;
    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;

    // The arrow primitives: a palette-tinted glyph in a centred square.
    void drawArrow(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                   const QWidget *widget) const;

    const StyleDrawers &drawers() const { return m_drawers; }

private:
    // Takes no control argument, unlike subControlRect, so the kind of control must be settled
    // before the call.
    QRect sliderSubControlRect(const QStyleOptionComplex *option, SubControl subControl, const QWidget *widget) const;
    QIcon arrowIcon(StandardPixmap standardIcon, const QStyleOption *option, const QWidget *widget) const;

    // Held by value, so the drawers live exactly as long as the style and a reference from
    // drawers() must not outlive it.
    StyleDrawers m_drawers;
};

} // namespace mstyle_impl
