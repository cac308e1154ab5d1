/*
 * A light list entry that knows its level and height at once but creates its radio button only
 * when it enters the viewport, wiring it to the menu then.
 */
#include "impl/PictureQualityItem.h"

#include "impl/PictureQualityContextMenu.h"
#include "impl/PictureQualityItemWidget.h"
#include "impl/ScreenSharingControlImpl.h"

#include "dpi/DpiInfo.h"

namespace screen_sharing_gui_impl {

PictureQualityItem::PictureQualityItem(ScreenSharingPictureQuality quality, PictureQualityContextMenu *menu)
    : PileWidgetItem(menu)
    , m_quality(quality)
{
}

int PictureQualityItem::heightForWidth(int) const
{
    return DpiInfo(pileWidget()).dipToLogicalY(40);
}

void PictureQualityItem::onViewportEnter()
{
    // Entering again must not build a second button.
    if (widget())
        return;
    // The cast holds because the constructor accepts no other kind of pile.
    auto *menu = static_cast<PictureQualityContextMenu *>(pileWidget());
    auto *itemWidget = new PictureQualityItemWidget(m_quality, menu->viewport());
    // Reads the control's quality as the button is created.
    if (m_quality == menu->control()->screenSharingPictureQuality())
        itemWidget->setChecked(true);
    QObject::connect(itemWidget, &PictureQualityItemWidget::qualitySelected, menu,
                     &PictureQualityContextMenu::onQualitySelected);
    setWidget(itemWidget);
}

} // namespace screen_sharing_gui_impl
