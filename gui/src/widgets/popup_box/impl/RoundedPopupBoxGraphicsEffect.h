#pragma once

#include "widgets/popup_box/RoundedBoxGraphicsEffect.h"

namespace popup_box_impl {

// The look of popup sections: 6 dip corners with a 1.5 device pixel outline.
class RoundedPopupBoxGraphicsEffect : public RoundedBoxGraphicsEffect
{
public:
    using RoundedBoxGraphicsEffect::RoundedBoxGraphicsEffect;

    double borderRadiusInDip() const override { return 6; }
    double borderWidth() const override { return 1.5; }
    QColor borderColor() const override;
};

} // namespace popup_box_impl
