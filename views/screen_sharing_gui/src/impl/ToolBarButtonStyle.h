#pragma once

#include "widgets/button/MButtonStyle.h"

namespace screen_sharing_gui_impl {

class ScreenSharingControlImpl;

// Round tool-bar buttons in the frame colour: white on the frame colour, inverted while
// checked.
class ToolBarButtonStyle : public MButtonStyleRound
{
    Q_OBJECT

public:
    ToolBarButtonStyle(ScreenSharingControlImpl *control, QObject *parent);

    QColor iconColor(const MButton *button) const override;
    QColor textColor(const MButton *button) const override;
    QColor bgColor(const MButton *button) const override;
    QSize iconSizeInDip() const override;

private:
    ScreenSharingControlImpl *m_control;
};

} // namespace screen_sharing_gui_impl
