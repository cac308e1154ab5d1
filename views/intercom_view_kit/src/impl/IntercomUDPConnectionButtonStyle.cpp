/*
 * Derives the button's whole look from one status colour: icon and text use it as it is, while
 * border and background use more transparent versions. The button sets the colour through
 * setColor(), and the changed signal announces it.
 */
#include "impl/IntercomUDPConnectionButtonStyle.h"

#include "widgets/button/MButton.h"

namespace intercom_view_kit_impl {

namespace {

// Works on its own copy, so the stored colour keeps its alpha.
QColor withAlpha(QColor color, double alpha)
{
    color.setAlphaF(float(alpha));
    return color;
}

} // namespace

IntercomUDPConnectionButtonStyle::IntercomUDPConnectionButtonStyle(QObject *parent)
    : MButtonStyleRound(parent)
{
}

void IntercomUDPConnectionButtonStyle::setColor(const QColor &color)
{
    // An equal colour emits nothing, so repeated refreshes with the same status cause no needless
    // updates.
    if (color == m_color)
        return;
    m_color = color;
    emit changed();
}

QColor IntercomUDPConnectionButtonStyle::iconColor(const MButton *) const
{
    return m_color;
}

QColor IntercomUDPConnectionButtonStyle::textColor(const MButton *) const
{
    return m_color;
}

QColor IntercomUDPConnectionButtonStyle::borderColor(const MButton *) const
{
    return withAlpha(m_color, 0.72);
}

QColor IntercomUDPConnectionButtonStyle::bgColor(const MButton *button) const
{
    // Pressed is tested before hover because a button held down with the mouse is normally under
    // it as well. Opacity rises from 0.14 at rest to 0.23 on hover and 0.30 when pressed.
    if (button->isDown())
        return withAlpha(m_color, 0.30);
    if (button->testAttribute(Qt::WA_UnderMouse))
        return withAlpha(m_color, 0.23);
    return withAlpha(m_color, 0.14);
}

QSize IntercomUDPConnectionButtonStyle::iconSizeInDip() const
{
    return QSize(20, 20);
}

QMargins IntercomUDPConnectionButtonStyle::paddingInDip() const
{
    return QMargins(3, 3, 3, 3);
}

double IntercomUDPConnectionButtonStyle::borderWidthInDip() const
{
    return 1;
}

} // namespace intercom_view_kit_impl
