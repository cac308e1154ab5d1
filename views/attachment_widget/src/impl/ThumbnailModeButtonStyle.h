#pragma once

#include "widgets/button/MButtonStyle.h"

namespace attachment_widget_impl {

// The 48 dip round button over a thumbnail: a light icon on translucent black, its
// padding chosen by the button's object name so that each icon fills the circle as it
// should.
class ThumbnailModeButtonStyle : public MButtonStyleLight
{
    Q_OBJECT

public:
    // Owned by the button it styles.
    explicit ThumbnailModeButtonStyle(MButton *button);

    QColor iconColor(const MButton *button) const override;
    QColor bgColor(const MButton *button) const override;
    QMargins paddingInDip() const override;
    QSize iconSizeInDip() const override;
    double borderRadiusInDip() const override;

private:
    int padding() const;

    const MButton *m_button;
};

} // namespace attachment_widget_impl
