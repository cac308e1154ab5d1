/*
 * Renders a letter as a tag whose height, stroke and shadow follow the same rules as the icon
 * tags.
 */
#include "impl/RoleTag.h"

#include "drawers/TagDrawer.h"
#include "impl/TagSizes.h"

namespace view_util_impl {

QImage roleTagImage(const QString &letter, const QColor &bgColor, const QColor &textColor, int size,
                    double devicePixelRatio)
{
    TagDrawer drawer;
    drawer.m_bgColor = bgColor;
    if (textColor.isValid())
        drawer.setTextColor(textColor);
    drawer.setText(letter);
    const int height = tagHeightInPixels(size, devicePixelRatio);
    // The width limit equals the height: size 16 at ratio 1.5 allows 24 x 24 pixels, with a stroke
    // of 1 and a shadow of 2.
    drawer.setMaxWidth(height);
    applyTagHeight(height, &drawer);
    QImage image = drawer.toImage();
    image.setDevicePixelRatio(devicePixelRatio);
    return image;
}

} // namespace view_util_impl
