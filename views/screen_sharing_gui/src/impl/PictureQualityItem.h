#pragma once

#include "ScreenSharingPictureQuality.h"

#include "widgets/pile/PileWidgetItem.h"

namespace screen_sharing_gui_impl {

class PictureQualityContextMenu;

// One quality level of the picture quality menu; its radio button exists only in view.
class PictureQualityItem : public PileWidgetItem
{
public:
    PictureQualityItem(ScreenSharingPictureQuality quality, PictureQualityContextMenu *menu);

    ScreenSharingPictureQuality quality() const { return m_quality; }
    int heightForWidth(int width) const override;
    void onViewportEnter() override;

private:
    ScreenSharingPictureQuality m_quality;
};

} // namespace screen_sharing_gui_impl
