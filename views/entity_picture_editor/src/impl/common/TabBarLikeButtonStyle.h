#pragma once

#include "widgets/button/MButtonStyle.h"

namespace entity_picture_editor_impl {

// The editor's two view buttons: text under a 20 dip icon, and a checked button's icon
// in its text colour.
class TabBarLikeButtonStyle : public MButtonStyleLight
{
    Q_OBJECT

public:
    // Shared by every such button; lives until the process ends.
    static TabBarLikeButtonStyle *global();

    QColor iconColor(const MButton *button) const override;
    bool isTextUnderIcon() const override;
    QSize iconSizeInDip() const override;
    QMargins paddingInDip() const override;

private:
    TabBarLikeButtonStyle() = default;
};

} // namespace entity_picture_editor_impl
