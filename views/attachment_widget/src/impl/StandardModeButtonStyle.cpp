/*
 * Styles a round icon button whose icon size and radius are both derived from the button size and
 * the padding, so those two constants set its whole geometry.
 */
#include "impl/StandardModeButtonStyle.h"

#include "palette/MPalette.h"
#include "widgets/button/MButton.h"

namespace attachment_widget_impl {

namespace {

constexpr int ButtonSizeInDip = 32;
constexpr int PaddingInDip = 6;

} // namespace

StandardModeButtonStyle::StandardModeButtonStyle(QObject *parent)
    : MButtonStyleLight(parent)
{
}

QColor StandardModeButtonStyle::iconColor(const MButton *) const
{
    return QColor(255, 255, 255);
}

QColor StandardModeButtonStyle::bgColor(const MButton *button) const
{
    return MPalette::instance(button)->text(button->testAttribute(Qt::WA_UnderMouse) ? 2 : 3);
}

QMargins StandardModeButtonStyle::paddingInDip() const
{
    return QMargins(PaddingInDip, PaddingInDip, PaddingInDip, PaddingInDip);
}

QSize StandardModeButtonStyle::iconSizeInDip() const
{
    // The icon gets what the padding leaves: 32 - 2 * 6 = 20 dip.
    const int side = ButtonSizeInDip - 2 * PaddingInDip;
    return QSize(side, side);
}

double StandardModeButtonStyle::borderRadiusInDip() const
{
    // Half the side, 16, turns the square into a circle.
    return ButtonSizeInDip / 2;
}

} // namespace attachment_widget_impl
