#pragma once

#include "widgets/button/MButtonStyle.h"

namespace screen_sharing_gui_impl {

class ScreenSharingControlImpl;

// The large buttons in the middle of the frame: white text and border on the frame colour.
class StartupWidgetButtonStyle : public MButtonStyleBase
{
    Q_OBJECT

public:
    StartupWidgetButtonStyle(ScreenSharingControlImpl *control, QObject *parent);

    QColor iconColor(const MButton *button) const override;
    QColor textColor(const MButton *button) const override;
    QColor borderColor(const MButton *button) const override;
    QColor bgColor(const MButton *button) const override;
    QSize iconSizeInDip() const override;
    QMargins paddingInDip() const override;
    double borderWidthInDip() const override;
    double borderRadiusInDip() const override;

private:
    ScreenSharingControlImpl *m_control;
};

} // namespace screen_sharing_gui_impl
