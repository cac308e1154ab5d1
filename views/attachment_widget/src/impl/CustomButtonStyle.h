#pragma once

#include "widgets/button/MButtonStyle.h"

namespace attachment_widget_impl {

// The play and mute buttons of a tile's player: no padding, no background, the text
// colour of the palette by state.
class CustomButtonStyle : public MButtonStyleLightLarge
{
    Q_OBJECT

public:
    // Shared by every tile; lives until the process ends.
    static CustomButtonStyle *global();

    QColor textColor(const MButton *button) const override;
    QColor bgColor(const MButton *button) const override;
    QMargins paddingInDip() const override;

private:
    CustomButtonStyle() = default;
};

} // namespace attachment_widget_impl
