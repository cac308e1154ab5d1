/*
 * Builds one item per level in the order of ScreenSharingPictureQuality::all(). The item widgets
 * report a choice to onQualitySelected(), which hands it to the control and then closes the menu.
 */
#include "impl/PictureQualityContextMenu.h"

#include "impl/PictureQualityItem.h"
#include "impl/ScreenSharingControlImpl.h"

namespace screen_sharing_gui_impl {

PictureQualityContextMenu::PictureQualityContextMenu(ScreenSharingControlImpl *control)
    : ContextMenuBase(control)
{
    QList<PileWidgetItem *> items;
    for (ScreenSharingPictureQuality quality : ScreenSharingPictureQuality::all())
        items.append(new PictureQualityItem(quality, this));
    appendItems(items);
}

void PictureQualityContextMenu::onQualitySelected(ScreenSharingPictureQuality quality)
{
    m_control->setScreenSharingPictureQuality(quality);
    close();
}

} // namespace screen_sharing_gui_impl
