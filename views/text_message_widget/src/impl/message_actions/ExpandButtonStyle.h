#pragma once

#include "widgets/button/MButtonStyle.h"

namespace text_message_widget_impl {

// The reaction picker's expand button: one 40 x 40 dip cell with the icon in its middle.
class ExpandButtonStyle : public MButtonStyleLight
{
    Q_OBJECT

public:
    using MButtonStyleLight::MButtonStyleLight;

    QMargins paddingInDip() const override;
};

} // namespace text_message_widget_impl
