#pragma once

#include <QImage>

// The administrator tag: a light green "A" on dark green, never wider than high. Reentrant.
class AdminRoleIndicatorDrawer
{
public:
    // floor(size x ratio) device pixels high, with the ratio set on the image.
    QImage createImage(int size, double devicePixelRatio) const;
};
