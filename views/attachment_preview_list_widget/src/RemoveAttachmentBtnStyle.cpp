/*
 * Gives the remove button its palette-based colours and its round shape through one style object
 * shared by all previews.
 */
#include "RemoveAttachmentBtnStyle.h"

#include "palette/MPalette.h"
#include "widgets/button/MButton.h"

RemoveAttachmentBtnStyle *RemoveAttachmentBtnStyle::global()
{
    // Lives until the process ends, like the toolkit's shared styles; never parented.
    static auto *style = new RemoveAttachmentBtnStyle;
    return style;
}

QColor RemoveAttachmentBtnStyle::iconColor(const MButton *button) const
{
    return MPalette::instance(button)->text(1);
}

QColor RemoveAttachmentBtnStyle::bgColor(const MButton *button) const
{
    QColor color = MPalette::instance(button)->bg(3);
    // 128 of 255 lets about half of the picture show through.
    color.setAlpha(128);
    return color;
}

double RemoveAttachmentBtnStyle::borderRadiusInDip() const
{
    // An icon 9 wide with paddings of 3 and 3 gives 15 / 2.0 = 7.5.
    const QMargins padding = paddingInDip();
    return (iconSizeInDip().width() + padding.left() + padding.right()) / 2.0;
}
