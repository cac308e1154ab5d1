/*
 * Styles a flat text button. The colour is looked up in the palette of the button passed in, so
 * one shared instance can serve buttons of different widgets.
 */
#include "impl/CustomButtonStyle.h"

#include "palette/MPalette.h"
#include "widgets/button/MButton.h"

namespace attachment_widget_impl {

CustomButtonStyle *CustomButtonStyle::global()
{
    static CustomButtonStyle *style = new CustomButtonStyle;
    return style;
}

QColor CustomButtonStyle::textColor(const MButton *button) const
{
    const MPalette *palette = MPalette::instance(button);
    // Disabled is tested first, so hovering never recolours a disabled button.
    if (!button->isEnabled())
        return palette->text(5);
    return palette->text(button->testAttribute(Qt::WA_UnderMouse) ? 0 : 1);
}

QColor CustomButtonStyle::bgColor(const MButton *) const
{
    return QColor(0, 0, 0, 0);
}

QMargins CustomButtonStyle::paddingInDip() const
{
    return QMargins(0, 0, 0, 0);
}

} // namespace attachment_widget_impl
