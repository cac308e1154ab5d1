/*
 * Sends each drawing request first to a registered drawer, then to the few elements painted here,
 * and last to the base style. Measurements follow the same pattern: selected metrics, hints, sizes
 * and rectangles are computed here and the rest passed on. Slider geometry is shared, since the
 * metrics feed the subcontrol rectangles and those feed the hit test, so a changed thickness moves
 * drawing and mouse handling together. Lengths given in dips are converted with the widget's
 * DpiInfo.
 */
#include "mstyle/impl/MStyleImpl.h"

#include "color/HslFilter.h"
#include "dpi/DpiInfo.h"
#include "glyphs/Glyphs.h"
#include "mstyle/impl/MenuDrawer.h"
#include "mstyle/impl/StyleDrawer.h"
#include "palette/MPalette.h"
#include "widgets/common/MScrollBar.h"

#include <QPainter>
#include <QPixmap>
#include <QSlider>
#include <QStyleOption>
#include <QWidget>
#include <qdrawutil.h>

#include <algorithm>
#include <cmath>

namespace mstyle_impl {

namespace {

bool isMini(const QWidget *widget)
{
    // The attribute serves as a plain size flag, and a null widget counts as normal size.
    return widget && widget->testAttribute(Qt::WA_MacMiniSize);
}

bool isSmall(const QWidget *widget)
{
    return widget && widget->testAttribute(Qt::WA_MacSmallSize);
}

bool isMScrollBar(const QWidget *widget)
{
    // The cast yields null for a null widget or another class, so ordinary scroll bars keep the
    // base style's behaviour.
    return dynamic_cast<const MScrollBar *>(widget) != nullptr;
}

// Handle length along the groove of a slider with tick marks.
int tickHandleDip(const QWidget *widget)
{
    return isMini(widget) ? 7 : 9;
}

// Runs a drawer with the painter state saved and antialiasing on.
template<typename Draw>
void drawGuarded(QPainter *painter, Draw draw)
{
    // Drawers may change the viewport, pen or hints and leave them so, since everything is
    // restored after the call.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    draw();
    painter->restore();
}

} // namespace

MStyleImpl::MStyleImpl(QStyle *baseStyle)
    : MStyle(baseStyle)
    , m_drawers(baseStyle)
{
}

void MStyleImpl::polish(QWidget *widget)
{
    baseStyle()->polish(widget);
}

void MStyleImpl::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                               const QWidget *widget) const
{
    // A drawer takes precedence over the switch below, so registering one for an element listed
    // there would replace the code here.
    if (const StyleDrawer *drawer = m_drawers.findWhoCanDrawPrimitive(element)) {
        drawGuarded(painter, [&] { drawer->drawPrimitive(element, option, painter, widget); });
        return;
    }
    switch (element) {
    case PE_PanelButtonBevel: {
        const bool sunken = option->state & (State_Sunken | State_On);
        const QBrush fill = option->palette.brush(QPalette::Button);
        // A line width of 0 leaves no shaded edge, so the bevel becomes a flat area in the Button
        // brush.
        qDrawShadePanel(painter, option->rect, option->palette, sunken, 0, &fill);
        return;
    }
    case PE_IndicatorArrowDown:
    case PE_IndicatorArrowLeft:
    case PE_IndicatorArrowRight:
    case PE_IndicatorArrowUp:
        drawArrow(element, option, painter, widget);
        return;
    default:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}

void MStyleImpl::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                             const QWidget *widget) const
{
    // A drawer may call the base style directly for the same element; calling this style again
    // instead would lead straight back here.
    if (const StyleDrawer *drawer = m_drawers.findWhoCanDrawControl(element)) {
        drawGuarded(painter, [&] { drawer->drawControl(element, option, painter, widget); });
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void MStyleImpl::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                                    const QWidget *widget) const
{
    if (const StyleDrawer *drawer = m_drawers.findWhoCanDrawComplexControl(control)) {
        drawGuarded(painter, [&] { drawer->drawComplexControl(control, option, painter, widget); });
        return;
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

// Renders a glyph as a square centred in the option's rectangle and tints it by state: disabled
// first, then pressed or hovered, then normal.
void MStyleImpl::drawArrow(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                           const QWidget *widget) const
{
    const MPalette *palette = MPalette::instance(widget);
    const DpiInfo dpiInfo = StyleDrawer::dpiInfoOf(widget);

    const bool rightToLeft = option->direction == Qt::RightToLeft;
    const SvgIcon *glyph = nullptr;
    switch (element) {
    case PE_IndicatorArrowDown: glyph = &Glyphs::arrowDown(); break;
    case PE_IndicatorArrowUp: glyph = &Glyphs::arrowUp(); break;
    // Left and right swap in right-to-left layouts, so the arrow points along the reading
    // direction; up and down are unaffected.
    case PE_IndicatorArrowLeft: glyph = rightToLeft ? &Glyphs::arrowRight() : &Glyphs::arrowLeft(); break;
    case PE_IndicatorArrowRight: glyph = rightToLeft ? &Glyphs::arrowLeft() : &Glyphs::arrowRight(); break;
    default: return;
    }

    QColor color;
    if (!(option->state & State_Enabled))
        color = palette->text(5);
    else if (option->state & (State_Sunken | State_MouseOver))
        color = palette->text(0);
    else
        color = palette->text(1);

    const QRect &r = option->rect;
    // The shorter side sets the size: a 20 x 12 rectangle gives a 12 x 12 arrow shifted 4 to the
    // right. An empty rectangle draws nothing.
    const int s = std::min(r.width(), r.height());
    if (s <= 0)
        return;
    const double ratio = dpiInfo.m_devicePixelRatio;
    // At ratio 1.5 a side of 12 is rendered as 18 pixels; setting the ratio on the image brings it
    // back to 12 logical units.
    const int pixels = static_cast<int>(std::round(s * ratio));
    QImage image = glyph->toImage(QSize(pixels, pixels), Qt::IgnoreAspectRatio);
    image.setDevicePixelRatio(ratio);
    HslFilter(0, 0, 0, color).apply(&image);
    painter->drawImage(QPointF(r.x() + (r.width() - s) * 0.5, r.y() + (r.height() - s) * 0.5), image);
}

int MStyleImpl::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    const DpiInfo dpiInfo = StyleDrawer::dpiInfoOf(widget);
    switch (metric) {
    case PM_ScrollBarExtent:
        // The extent is the bar's current thickness, so the widget's own geometry decides it: a
        // vertical bar of 10 x 200 reports 10. Without a slider option the base style answers.
        if (isMScrollBar(widget)) {
            if (const auto *slider = qstyleoption_cast<const QStyleOptionSlider *>(option))
                return slider->orientation == Qt::Vertical ? slider->rect.width() : slider->rect.height();
        }
        break;
    case PM_ScrollBarSliderMin:
        if (isMScrollBar(widget))
            return dpiInfo.dipToLogicalX(24);
        break;
    case PM_SliderThickness: return dpiInfo.dipToLogicalX(isMini(widget) ? 3 : 4);
    case PM_SliderControlThickness:
        // Mini is tested before small, so a widget carrying both attributes gets the mini size.
        if (isMini(widget))
            return dpiInfo.dipToLogicalX(14);
        return dpiInfo.dipToLogicalX(isSmall(widget) ? 17 : 21);
    case PM_SliderLength: return dpiInfo.dipToLogicalX(32);
    case PM_SliderTickmarkOffset: return 0;
    case PM_SliderSpaceAvailable: {
        const auto *slider = qstyleoption_cast<const QStyleOptionSlider *>(option);
        if (!slider)
            return dpiInfo.dipToLogicalX(4);
        // The handle's length must match the one in sliderSubControlRect: the short tick handle
        // when ticks are shown, otherwise the control thickness. proxy() lets a style wrapped
        // around this one override that thickness.
        const int handleDip = slider->tickPosition != QSlider::NoTicks
            ? tickHandleDip(widget)
            : dpiInfo.logicalToDipX(proxy()->pixelMetric(PM_SliderControlThickness, option, widget));
        // The subtraction is done in dips and converted back at the end. With equal units, a width
        // of 200 and a normal handle of 21 leave 179.
        const int spaceDip = dpiInfo.logicalToDipX(slider->rect.width()) - handleDip;
        if (spaceDip == -1)
            break;
        return dpiInfo.dipToLogicalX(spaceDip);
    }
    case PM_SubMenuOverlap: return dpiInfo.dipToLogicalX(2);
    default: break;
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

int MStyleImpl::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                          QStyleHintReturn *returnData) const
{
    switch (hint) {
    // A left click on the groove jumps to that position, while a middle click moves by a page.
    case SH_Slider_AbsoluteSetButtons: return Qt::LeftButton;
    case SH_Slider_PageSetButtons: return Qt::MiddleButton;
    case SH_Table_GridLineColor:
        if (const auto *item = qstyleoption_cast<const QStyleOptionViewItem *>(option)) {
            // The view named in the option is preferred over the argument, so the grid colour
            // comes from the palette of the view being painted.
            const QWidget *owner = item->widget ? item->widget : widget;
            // The hint can only return an int, so it carries the ARGB bits; an alpha of 128 or
            // more makes the number negative, which is not an error.
            return static_cast<int>(MPalette::instance(owner)->overlay().rgba());
        }
        break;
    default: break;
    }
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

QSize MStyleImpl::sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                                   const QWidget *widget) const
{
    switch (type) {
    case CT_MenuBarItem: {
        const QMargins m = StyleDrawer::dpiInfoOf(widget).dipToLogicalMargins(8, 2);
        return size.grownBy(m);
    }
    case CT_Slider:
        if (qobject_cast<const QSlider *>(widget)) {
            const int c = proxy()->pixelMetric(PM_SliderControlThickness, option, widget);
            // The control thickness is a lower bound in both directions, so the handle fits: a
            // base size of 84 x 15 with c = 21 becomes 84 x 21.
            return QProxyStyle::sizeFromContents(type, option, size, widget).expandedTo(QSize(c, c));
        }
        break;
    case CT_MenuItem:
        if (const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option)) {
            // Only items of these three types are measured by MenuDrawer; others, such as
            // separators, keep the base style's size.
            if (item->menuItemType == QStyleOptionMenuItem::Normal
                || item->menuItemType == QStyleOptionMenuItem::DefaultItem
                || item->menuItemType == QStyleOptionMenuItem::SubMenu)
                return MenuDrawer::sizeFromContents(item, size, widget);
        }
        break;
    default: break;
    }
    return QProxyStyle::sizeFromContents(type, option, size, widget);
}

QRect MStyleImpl::subElementRect(SubElement element, const QStyleOption *option, const QWidget *widget) const
{
    switch (element) {
    // Layouts align the slider by its full rectangle, without any inset from the base style.
    case SE_SliderLayoutItem: return option->rect;
    case SE_TabBarTabRightButton:
        if (const auto *tab = qstyleoption_cast<const QStyleOptionTab *>(option)) {
            const QRect &r = tab->rect;
            const QSize button = tab->rightButtonSize;
            const int m = StyleDrawer::dpiInfoOf(widget).dipToLogicalX(5);
            // QRect::right() is the last column inside, so + 1 gives the outer edge. For a tab
            // from 0 to 99, a margin of 5 and a button 16 wide, the button starts at 79 and leaves
            // 5 columns free.
            return QRect(r.right() + 1 - m - button.width(), r.top() + (r.height() - button.height()) / 2,
                         button.width(), button.height());
        }
        break;
    default: break;
    }
    return QProxyStyle::subElementRect(element, option, widget);
}

QRect MStyleImpl::subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl subControl,
                                 const QWidget *widget) const
{
    switch (control) {
    case CC_ScrollBar:
        // Empty rectangles take away the jump-to-start and jump-to-end areas, for MScrollBar only.
        if (isMScrollBar(widget) && qstyleoption_cast<const QStyleOptionSlider *>(option)
            && (subControl == SC_ScrollBarFirst || subControl == SC_ScrollBarLast))
            return QRect();
        break;
    case CC_Slider: return sliderSubControlRect(option, subControl, widget);
    default: break;
    }
    return QProxyStyle::subControlRect(control, option, subControl, widget);
}

QRect MStyleImpl::sliderSubControlRect(const QStyleOptionComplex *option, SubControl subControl,
                                       const QWidget *widget) const
{
    const auto *slider = qstyleoption_cast<const QStyleOptionSlider *>(option);
    if (!slider)
        return QRect();
    const QRect &r = slider->rect;
    const bool horizontal = slider->orientation == Qt::Horizontal;
    switch (subControl) {
    case SC_SliderGroove: {
        const int t = proxy()->pixelMetric(PM_SliderThickness, option, widget);
        // The groove spans the full length and is centred across it: a thickness of 4 in a height
        // of 21 starts 8 below the top.
        if (horizontal)
            return QRect(r.left(), r.top() + (r.height() - t) / 2, r.width(), t);
        return QRect(r.left() + (r.width() - t) / 2, r.top(), t, r.height());
    }
    case SC_SliderHandle: {
        const int c = proxy()->pixelMetric(PM_SliderControlThickness, option, widget);
        // Without ticks the handle is a square of the control thickness; with ticks it is shorter
        // along the groove.
        const int length = slider->tickPosition != QSlider::NoTicks
            ? StyleDrawer::dpiInfoOf(widget).dipToLogicalX(tickHandleDip(widget))
            : c;
        if (horizontal) {
            // The handle's length is taken off the travel, so it stays inside at both ends. For a
            // range of 0 to 100, a width of 121 and a length of 21, the travel is 100 and value 50
            // lands at 50.
            const int pos = sliderPositionFromValue(slider->minimum, slider->maximum, slider->sliderValue,
                                                    r.width() - length, slider->upsideDown);
            return QRect(r.x() + pos, r.y() + (r.height() - c) / 2, length, c);
        }
        const int pos = sliderPositionFromValue(slider->minimum, slider->maximum, slider->sliderValue,
                                                r.height() - length, slider->upsideDown);
        return QRect(r.x() + (r.width() - c) / 2, r.y() + pos, c, length);
    }
    case SC_SliderTickmarks: {
        // The tick area is a centred band as thick as the control: a height of 31 with c = 21
        // gives d = 5. If the slider is thinner than c, d turns negative and the band reaches
        // beyond it.
        const int c = proxy()->pixelMetric(PM_SliderControlThickness, option, widget);
        if (horizontal) {
            const int d = (r.height() - c) / 2;
            return r.adjusted(0, d, 0, -d);
        }
        const int d = (r.width() - c) / 2;
        return r.adjusted(d, 0, -d, 0);
    }
    default: return QProxyStyle::subControlRect(CC_Slider, option, subControl, widget);
    }
}

QStyle::SubControl MStyleImpl::hitTestComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                                     const QPoint &pos, const QWidget *widget) const
{
    if (control != CC_Slider)
        return QProxyStyle::hitTestComplexControl(control, option, pos, widget);
    // The order matters because the rectangles overlap. The tick band also covers the handle and
    // groove, so testing it first would hide both, and the handle must win over the groove beneath
    // it.
    for (SubControl sc : {SC_SliderHandle, SC_SliderGroove, SC_SliderTickmarks}) {
        if (subControlRect(CC_Slider, option, sc, widget).contains(pos))
            return sc;
    }
    return SC_None;
}

QIcon MStyleImpl::standardIcon(StandardPixmap standardIcon, const QStyleOption *option, const QWidget *widget) const
{
    switch (standardIcon) {
    case SP_LineEditClearButton: return Glyphs::windowClose().toIcon(MPalette::instance(widget));
    case SP_ArrowLeft:
    // Other standard icons, including the up and down arrows, come from the base style.
    case SP_ArrowRight: return arrowIcon(standardIcon, option, widget);
    default: break;
    }
    return QProxyStyle::standardIcon(standardIcon, option, widget);
}

// Builds an icon with a separate pixmap for each mode and state used. Unlike drawArrow, it keeps
// left and right as requested, whatever the layout direction.
QIcon MStyleImpl::arrowIcon(StandardPixmap standardIcon, const QStyleOption *option, const QWidget *widget) const
{
    const SvgIcon &glyph = standardIcon == SP_ArrowLeft ? Glyphs::arrowLeft() : Glyphs::arrowRight();
    const QImage image = glyph.toImage(QSizeF(32, 32), StyleDrawer::dpiInfoOf(widget), Qt::IgnoreAspectRatio);
    if (image.isNull())
        return QProxyStyle::standardIcon(standardIcon, option, widget);

    const MPalette *palette = MPalette::instance(widget);
    const QColor transparent(0, 0, 0, 0);
    auto makePixmap = [&image](const QColor &tint, const QColor &fill) {
        // This form of apply returns a tinted copy, leaving the shared image unchanged for the
        // next colour.
        const QImage tinted = HslFilter(0, 0, 0, tint).apply(image);
        QPixmap pixmap(image.size());
        // The fill comes first because a new pixmap starts with undefined content, and it shows
        // through wherever the glyph is transparent.
        pixmap.fill(fill);
        QPainter painter(&pixmap);
        painter.drawImage(QPoint(0, 0), tinted);
        painter.end();
        pixmap.setDevicePixelRatio(image.devicePixelRatio());
        return pixmap;
    };
    struct Entry
    {
        QIcon::Mode mode;
        QIcon::State state;
        QColor tint;
        QColor fill;
    };
    // Off states have a clear background and grow stronger when active; On states show the accent
    // over a filled square, which marks a checked button.
    const Entry entries[] = {
        {QIcon::Normal, QIcon::Off, palette->text(1), transparent},
        {QIcon::Normal, QIcon::On, palette->accent(), palette->text(5)},
        {QIcon::Active, QIcon::Off, palette->text(0), transparent},
        {QIcon::Active, QIcon::On, palette->accent(), palette->text(5)},
    };
    QIcon icon;
    for (const Entry &e : entries)
        icon.addPixmap(makePixmap(e.tint, e.fill), e.mode, e.state);
    // One pixmap serves both states, so a disabled button looks the same whether checked or not.
    const QPixmap disabled = makePixmap(palette->text(5), transparent);
    icon.addPixmap(disabled, QIcon::Disabled, QIcon::Off);
    icon.addPixmap(disabled, QIcon::Disabled, QIcon::On);
    return icon;
}

} // namespace mstyle_impl
