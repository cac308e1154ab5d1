#pragma once

#include "widgets/button/MButtonStyle.h"

class MButton;

namespace user_actions_impl {

// The darkened round button over a user's picture: a white edit icon in its centre,
// following the button's size.
class EditButtonStyle : public MButtonStyleLight
{
    Q_OBJECT

public:
    explicit EditButtonStyle(MButton *button);

    bool eventFilter(QObject *watched, QEvent *event) override;
    QColor iconColor(const MButton *button) const override;
    QColor bgColor(const MButton *button) const override;
    QMargins paddingInDip() const override;
    double borderRadiusInDip() const override;

private:
    int smallerSideInDip() const;

    MButton *m_button;
};

} // namespace user_actions_impl
