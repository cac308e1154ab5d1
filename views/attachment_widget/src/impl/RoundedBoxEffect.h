#pragma once

#include "widgets/popup_box/RoundedBoxGraphicsEffect.h"

namespace attachment_widget_impl {

// The rounded box of a tile's picture, panel and player: 6 dip corners on a faint grey.
class RoundedBoxEffect : public RoundedBoxGraphicsEffect
{
public:
    explicit RoundedBoxEffect(QWidget *target);

    double borderRadiusInDip() const override;
    QColor backgroundColor() const override;
};

} // namespace attachment_widget_impl
