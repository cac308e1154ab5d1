#pragma once

#include "widgets/button/MButtonStyle.h"

namespace entity_picture_editor_impl {

// White icon buttons with the text under a 24 dip icon, for the strip over the picture.
class AdjustmentButtonStyle : public MButtonStyleLight
{
    Q_OBJECT

public:
    // Shared by every such button; lives until the process ends.
    static AdjustmentButtonStyle *global();

    QColor iconColor(const MButton *button) const override;
    bool isTextUnderIcon() const override;
    QColor textColor(const MButton *button) const override;
    QSize iconSizeInDip() const override;
    QMargins paddingInDip() const override;

private:
    AdjustmentButtonStyle() = default;
};

} // namespace entity_picture_editor_impl
