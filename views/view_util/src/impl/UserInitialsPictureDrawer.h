#pragma once

#include <QColor>
#include <QImage>
#include <QString>

namespace view_util_impl {

// A round picture of a user drawn from the display name alone: the first letter on a
// colour chosen by the user id, outlined. Stands in for the stored picture, which needs
// decoding off the GUI thread; also draws the round "+N" badge of users not shown.
class UserInitialsPictureDrawer
{
public:
    // Side and outline in device pixels; the image carries the device pixel ratio.
    static QImage userPicture(qint64 userId, const QString &displayName, int side, double devicePixelRatio,
                              const QColor &outline);
    static QImage badge(const QString &text, int side, double devicePixelRatio, const QColor &background,
                        const QColor &textColor);
};

} // namespace view_util_impl
