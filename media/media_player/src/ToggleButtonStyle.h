#pragma once

#include "widgets/button/MButtonStyle.h"

namespace media_player {

// The look of the player's round buttons: a white 24 dip icon on nothing. One shared
// instance serves every toggle button and, by default, the mute button.
class ToggleButtonStyle : public MButtonStyleBase
{
    Q_OBJECT

public:
    static ToggleButtonStyle *instance();

    QColor iconColor(const MButton *button) const override;
    QColor bgColor(const MButton *button) const override;
    QSize iconSizeInDip() const override;
    QMargins paddingInDip() const override;
    double borderWidthInDip() const override;
    double borderRadiusInDip() const override;

protected:
    using MButtonStyleBase::MButtonStyleBase;
};

} // namespace media_player
