/*
 * Draws the check box indicator in layers: fill, hairline frame, then the mark if the box is on.
 * The whole control goes to IndicatorUtil, which comes back to this indicator through the
 * application style.
 */
#include "mstyle/impl/CheckBoxDrawer.h"

#include "color/HslFilter.h"
#include "dpi/DpiInfo.h"
#include "mstyle/impl/IndicatorUtil.h"
#include "mstyle/impl/Resources.h"
#include "palette/MPalette.h"

#include <QPainter>
#include <QStyleOption>

#include <cmath>

namespace mstyle_impl {

CheckBoxDrawer::CheckBoxDrawer(QStyle *baseStyle)
    : StyleDrawer(baseStyle)
{
    setCanDrawPrimitive(QStyle::PE_IndicatorCheckBox);
    setCanDrawControl(QStyle::CE_CheckBox);
}

void CheckBoxDrawer::drawPrimitive(QStyle::PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                   const QWidget *widget) const
{
    if (element != QStyle::PE_IndicatorCheckBox)
        return;
    const QRect &r = option->rect;
    const bool enabled = option->state & QStyle::State_Enabled;
    // Inside a menu there is no box, so an unchecked item draws nothing at all.
    if (!IndicatorUtil::isMenu(widget)) {
        const QColor fill = (enabled && (option->state & QStyle::State_MouseOver))
            ? MPalette::instance(widget)->selection()
            : IndicatorUtil::enabledGroupBase(option, widget);
        painter->fillRect(r, fill);
        painter->save();
        // The frame follows the viewport rather than the option's rectangle. The surrounding save
        // and restore keep this viewport from shifting the check mark drawn later.
        painter->setViewport(r);
        proxyStyle()->drawPrimitive(QStyle::PE_Frame, option, painter, widget);
        painter->restore();
    }
    if (!(option->state & QStyle::State_On) || r.isEmpty())
        return;
    const double ratio = dpiInfoOf(widget).m_devicePixelRatio;
    // The mark is rendered in physical pixels and then tagged with the ratio, so it stays sharp:
    // 14 logical units at ratio 1.5 become 21 pixels and still cover 14 units.
    const QSize pixels(static_cast<int>(std::round(r.width() * ratio)), static_cast<int>(std::round(r.height() * ratio)));
    QImage image = Resources::global().checkMark.toImage(pixels, Qt::IgnoreAspectRatio);
    image.setDevicePixelRatio(ratio);
    HslFilter(0, 0, 0, IndicatorUtil::markColor(option, widget)).apply(&image);
    painter->drawImage(r.topLeft(), image);
}

void CheckBoxDrawer::drawControl(QStyle::ControlElement element, const QStyleOption *option, QPainter *painter,
                                 const QWidget *widget) const
{
    IndicatorUtil::drawButtonControl(proxyStyle(), baseStyle(), element, option, painter, widget);
}

} // namespace mstyle_impl
