#pragma once

#include <QImage>

// The room moderator tag: a white "M" on dark blue, never wider than high. Reentrant.
class ModeratorRoleIndicatorDrawer
{
public:
    // floor(size x ratio) device pixels high, with the ratio set on the image.
    QImage createImage(int size, double devicePixelRatio) const;
};
