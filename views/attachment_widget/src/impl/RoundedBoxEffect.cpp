/*
 * Supplies the corner radius and the fill of the box, the fill following the target widget's
 * palette.
 */
#include "impl/RoundedBoxEffect.h"

#include "palette/MPalette.h"

#include <QWidget>

namespace attachment_widget_impl {

RoundedBoxEffect::RoundedBoxEffect(QWidget *target)
    : RoundedBoxGraphicsEffect(target)
{
}

double RoundedBoxEffect::borderRadiusInDip() const
{
    return 6;
}

QColor RoundedBoxEffect::backgroundColor() const
{
    // Mostly transparent in both cases: alpha 32 or 24 of 255.
    return MPalette::instance(target())->isDark() ? QColor(192, 192, 192, 32) : QColor(128, 128, 128, 24);
}

} // namespace attachment_widget_impl
