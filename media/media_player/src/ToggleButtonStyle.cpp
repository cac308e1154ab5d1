/*
 * A fixed look for buttons: a white 24 dip icon with no background, padding, border or rounding.
 * The colour getters ignore the button they are asked about, so one shared object can serve any
 * number of buttons.
 */
#include "ToggleButtonStyle.h"

namespace media_player {

ToggleButtonStyle *ToggleButtonStyle::instance()
{
    // Shared styles live until the process ends; they are never parented.
    struct Shared : ToggleButtonStyle
    {
    };
    static ToggleButtonStyle *style = new Shared;
    return style;
}

QColor ToggleButtonStyle::iconColor(const MButton *) const
{
    return Qt::white;
}

QColor ToggleButtonStyle::bgColor(const MButton *) const
{
    return Qt::transparent;
}

QSize ToggleButtonStyle::iconSizeInDip() const
{
    return QSize(24, 24);
}

QMargins ToggleButtonStyle::paddingInDip() const
{
    return QMargins();
}

double ToggleButtonStyle::borderWidthInDip() const
{
    return 0;
}

double ToggleButtonStyle::borderRadiusInDip() const
{
    return 0;
}

} // namespace media_player
