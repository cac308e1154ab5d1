#pragma once

#include "widgets/button/MButtonStyle.h"

// The round, half-transparent look of the remove button on an attachment preview.
class RemoveAttachmentBtnStyle : public MButtonStyleLight
{
    Q_OBJECT

public:
    static RemoveAttachmentBtnStyle *global();

    QColor iconColor(const MButton *button) const override;
    QColor bgColor(const MButton *button) const override;
    // Half the button's width, which makes it a circle.
    double borderRadiusInDip() const override;

private:
    using MButtonStyleLight::MButtonStyleLight;
};
