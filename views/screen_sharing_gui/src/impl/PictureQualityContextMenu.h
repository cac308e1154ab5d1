#pragma once

#include "impl/ContextMenuBase.h"

#include "ScreenSharingPictureQuality.h"

namespace screen_sharing_gui_impl {

// The five quality levels, best first, the current one checked; a choice sets the
// control window's quality and closes the menu.
class PictureQualityContextMenu : public ContextMenuBase
{
    Q_OBJECT

public:
    explicit PictureQualityContextMenu(ScreenSharingControlImpl *control);

public slots:
    void onQualitySelected(ScreenSharingPictureQuality quality);
};

} // namespace screen_sharing_gui_impl
