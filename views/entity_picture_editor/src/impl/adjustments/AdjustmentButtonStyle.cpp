/*
 * One shared object supplies the strip's buttons with colours, sizes and padding; apart from the
 * icon colour, which follows the button's enabled state, the values are constant.
 */
#include "impl/adjustments/AdjustmentButtonStyle.h"

#include "widgets/button/MButton.h"

namespace entity_picture_editor_impl {

AdjustmentButtonStyle *AdjustmentButtonStyle::global()
{
    static AdjustmentButtonStyle *style = new AdjustmentButtonStyle;
    return style;
}

QColor AdjustmentButtonStyle::iconColor(const MButton *button) const
{
    // The value is in ARGB order: alpha 0x32 is 50 of 255, so a disabled icon is white at about 20
    // % opacity.
    return button->isEnabled() ? QColor(0xFF, 0xFF, 0xFF) : QColor::fromRgba(0x32FFFFFF);
}

bool AdjustmentButtonStyle::isTextUnderIcon() const
{
    return true;
}

QColor AdjustmentButtonStyle::textColor(const MButton *) const
{
    return QColor(0xFF, 0xFF, 0xFF);
}

QSize AdjustmentButtonStyle::iconSizeInDip() const
{
    return QSize(24, 24);
}

QMargins AdjustmentButtonStyle::paddingInDip() const
{
    return QMargins(4, 4, 4, 4);
}

} // namespace entity_picture_editor_impl
