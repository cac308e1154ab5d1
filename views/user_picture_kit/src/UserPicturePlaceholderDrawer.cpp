/*
 * Fills an image with the colour derived from the text and lays the outline, recoloured from black
 * to white, over it.
 */
#include "UserPicturePlaceholderDrawer.h"

#include "PlaceholderDrawer.h"
#include "color/HslFilter.h"
#include "impl/Resources.h"

#include <QPainter>

QImage UserPicturePlaceholderDrawer::draw(const QString &text, const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // An empty size gives a null image, returned before any painting.
    if (image.isNull())
        return image;
    image.fill(PlaceholderDrawer::tagBgColor(text));

    QImage outline = user_picture_kit_impl::Resources::global()->userPicturePlaceholderIcon.toImage(size, Qt::IgnoreAspectRatio);
    HslFilter(0, 0, 100, QColor()).apply(&outline);
    QPainter painter(&image);
    painter.drawImage(0, 0, outline);
    return image;
}
