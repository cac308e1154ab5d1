#pragma once

#include "widgets/button/MButtonStyle.h"

namespace attachment_widget_impl {

// The 32 dip round button at the left of a tile's panel: a white icon on the palette's
// text colour.
class StandardModeButtonStyle : public MButtonStyleLight
{
    Q_OBJECT

public:
    explicit StandardModeButtonStyle(QObject *parent);

    QColor iconColor(const MButton *button) const override;
    QColor bgColor(const MButton *button) const override;
    QMargins paddingInDip() const override;
    QSize iconSizeInDip() const override;
    double borderRadiusInDip() const override;
};

} // namespace attachment_widget_impl
