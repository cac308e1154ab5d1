/*
 * Supplies the colours and measures of the start-up buttons, computing the background from the
 * control's current frame colour, so a change of the sharing state is passed on as a change of the
 * style.
 */
#include "impl/StartupWidgetButtonStyle.h"

#include "impl/ScreenSharingControlImpl.h"

#include "widgets/button/MButton.h"

namespace screen_sharing_gui_impl {

StartupWidgetButtonStyle::StartupWidgetButtonStyle(ScreenSharingControlImpl *control, QObject *parent)
    : MButtonStyleBase(parent)
    , m_control(control)
{
    connect(control, &ScreenSharingControl::screenSharingEnabledChanged, this, &MButtonStyleBase::changed);
}

QColor StartupWidgetButtonStyle::iconColor(const MButton *) const
{
    return QColor(Qt::white);
}

QColor StartupWidgetButtonStyle::textColor(const MButton *) const
{
    return QColor(Qt::white);
}

QColor StartupWidgetButtonStyle::borderColor(const MButton *) const
{
    return QColor(Qt::white);
}

QColor StartupWidgetButtonStyle::bgColor(const MButton *button) const
{
    // Hovering lightens the colour by one step of 10%, pressing by two: an HSV value of 100
    // becomes 110, then 121. A pressed button gets both steps even when the pointer has left it.
    QColor color = m_control->frameColor();
    if (button->testAttribute(Qt::WA_UnderMouse) || button->isDown())
        color = color.lighter(110);
    if (button->isDown())
        color = color.lighter(110);
    return color;
}

QSize StartupWidgetButtonStyle::iconSizeInDip() const
{
    return QSize(16, 16);
}

QMargins StartupWidgetButtonStyle::paddingInDip() const
{
    return QMargins(12, 6, 12, 6);
}

double StartupWidgetButtonStyle::borderWidthInDip() const
{
    return 2.0 / 3.0;
}

double StartupWidgetButtonStyle::borderRadiusInDip() const
{
    return 6;
}

} // namespace screen_sharing_gui_impl
