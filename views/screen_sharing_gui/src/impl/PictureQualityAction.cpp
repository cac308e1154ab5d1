/*
 * An action with a fixed icon and text; triggering it opens a new PictureQualityContextMenu for
 * the same control, rather than reusing an earlier menu.
 */
#include "impl/PictureQualityAction.h"

#include "impl/Msg.h"
#include "impl/PictureQualityContextMenu.h"

#include "glyphs/Glyphs.h"

namespace screen_sharing_gui_impl {

PictureQualityAction::PictureQualityAction(ScreenSharingControlImpl *control, QObject *parent)
    : ScreenSharingAction(Glyphs::diamond(), Msg::picture_quality(), control, parent)
{
}

void PictureQualityAction::onTriggered()
{
    (new PictureQualityContextMenu(m_control))->popup();
}

} // namespace screen_sharing_gui_impl
