/*
 * Gives buttons the look of tabs on top of the light button style: layout sizes are fixed, and
 * only the icon colour depends on the button's state.
 */
#include "impl/common/TabBarLikeButtonStyle.h"

#include "widgets/button/MButton.h"

namespace entity_picture_editor_impl {

TabBarLikeButtonStyle *TabBarLikeButtonStyle::global()
{
    // Never deleted, so buttons destroyed late can still use it.
    static TabBarLikeButtonStyle *style = new TabBarLikeButtonStyle;
    return style;
}

QColor TabBarLikeButtonStyle::iconColor(const MButton *button) const
{
    // An unchecked button takes the colour of MButtonStyleBase directly, passing over the light
    // style in between.
    return button->isChecked() ? textColor(button) : MButtonStyleBase::iconColor(button);
}

bool TabBarLikeButtonStyle::isTextUnderIcon() const
{
    return true;
}

QSize TabBarLikeButtonStyle::iconSizeInDip() const
{
    return QSize(20, 20);
}

QMargins TabBarLikeButtonStyle::paddingInDip() const
{
    return QMargins(4, 4, 4, 4);
}

} // namespace entity_picture_editor_impl
