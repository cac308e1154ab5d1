/*
 * A close action for the control window that ends sharing along with the window.
 */
#include "impl/CloseAction.h"

#include "impl/ScreenSharingControlImpl.h"

#include "glyphs/Glyphs.h"
#include "internationalization/TrCommon.h"

namespace screen_sharing_gui_impl {

CloseAction::CloseAction(ScreenSharingControlImpl *control, QObject *parent)
    : ScreenSharingAction(Glyphs::windowClose(), TrCommon::close(), control, parent)
{
}

void CloseAction::onTriggered()
{
    // Sharing is switched off first, so the request precedes the window's close event.
    m_control->setScreenSharingEnabled(false);
    m_control->close();
}

} // namespace screen_sharing_gui_impl
