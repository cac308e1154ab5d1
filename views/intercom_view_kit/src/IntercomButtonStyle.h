#pragma once

#include "widgets/button/MButtonStyle.h"

#include <QColor>

// The round intercom and call buttons: an optional background for the unchecked and for
// the checked state over the light round style, in a small and a large size.
class IntercomButtonStyle : public MButtonStyleRound
{
    Q_OBJECT

public:
    IntercomButtonStyle(const QColor &uncheckedBgColor, const QColor &checkedBgColor, bool large);

    static IntercomButtonStyle *blueWhenChecked();
    static IntercomButtonStyle *blueWhenCheckedLarge();
    static IntercomButtonStyle *purpleWhenChecked();
    static IntercomButtonStyle *purpleWhenCheckedLarge();
    static IntercomButtonStyle *redWhenChecked();
    static IntercomButtonStyle *redLarge();
    static IntercomButtonStyle *greenLarge();
    static IntercomButtonStyle *silverLarge();

    QColor textColor(const MButton *button) const override;
    QColor bgColor(const MButton *button) const override;
    QSize iconSizeInDip() const override;
    QMargins paddingInDip() const override;

private:
    QColor m_uncheckedBgColor;
    QColor m_checkedBgColor;
    bool m_large;
};
