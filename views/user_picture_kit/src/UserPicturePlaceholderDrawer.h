#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// The picture of a user without one: a white head-and-shoulders outline on the colour
// that the placeholder tags give the name. Reentrant.
class UserPicturePlaceholderDrawer
{
public:
    UserPicturePlaceholderDrawer() = delete;

    // An image of the size in pixels, without a device pixel ratio.
    static QImage draw(const QString &text, const QSize &size);
};
