#pragma once

#include <QColor>
#include <QImage>

class DpiInfo;

namespace screen_sharing_gui_impl {

class Utils
{
public:
    // The remote pointer on its highlight spot, square, its centre the pointer's tip;
    // for the device of the DpiInfo (its ratio set on the image).
    static QImage createRemoteCursorImage(int cursorSizeInDip, int spotRadiusInDip, const QColor &spotColor,
                                          const DpiInfo &dpiInfo);
    // The same in the style of the screen sharing settings.
    static QImage createRemoteCursorImage(const DpiInfo &dpiInfo);
};

} // namespace screen_sharing_gui_impl
