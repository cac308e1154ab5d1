/*
 * Colours the round tool-bar buttons from their check state and the control's frame colour.
 * Nothing is cached, so the style announces a change when sharing is switched or the remote
 * control action changes.
 */
#include "impl/ToolBarButtonStyle.h"

#include "impl/ScreenCaptureFrameActions.h"
#include "impl/ScreenSharingControlImpl.h"

#include "color/ColorUtil.h"
#include "widgets/button/MButton.h"

namespace screen_sharing_gui_impl {

ToolBarButtonStyle::ToolBarButtonStyle(ScreenSharingControlImpl *control, QObject *parent)
    : MButtonStyleRound(parent)
    , m_control(control)
{
    connect(control, &ScreenSharingControl::screenSharingEnabledChanged, this, &MButtonStyleBase::changed);
    // QAction::changed covers the check state as well as text, icon and enabling.
    connect(control->actions()->m_giveRemoteControlAction, &QAction::changed, this, &MButtonStyleBase::changed);
}

QColor ToolBarButtonStyle::iconColor(const MButton *button) const
{
    return textColor(button);
}

QColor ToolBarButtonStyle::textColor(const MButton *button) const
{
    return button->isChecked() ? m_control->frameColor() : QColor(Qt::white);
}

QColor ToolBarButtonStyle::bgColor(const MButton *button) const
{
    const bool hovered = button->testAttribute(Qt::WA_UnderMouse);
    const bool pressed = button->isDown();
    if (button->isChecked()) {
        // Lightening cannot show on white, so a checked button is shaded with a faint black
        // instead, once for hover and twice when pressed.
        const QColor shade(0, 0, 0, 20);
        QColor color(Qt::white);
        if (hovered || pressed)
            color = ColorUtil::combineColors(color, shade);
        if (pressed)
            color = ColorUtil::combineColors(color, shade);
        return color;
    }
    QColor color = m_control->frameColor();
    // While sharing is on, the hover step is stronger: pressing multiplies the HSV value by 1.4
    // and 1.1, about 1.54, against 1.21 otherwise.
    if (hovered || pressed)
        color = color.lighter(m_control->isScreenSharingEnabled() ? 140 : 110);
    if (pressed)
        color = color.lighter(110);
    return color;
}

QSize ToolBarButtonStyle::iconSizeInDip() const
{
    return QSize(16, 16);
}

} // namespace screen_sharing_gui_impl
