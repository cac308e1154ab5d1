/*
 * A page with a title and an icon but no controls: load() and save() are empty, and restoring
 * defaults is turned off as there is nothing to restore.
 */
#include "impl/ScreenSharingOptionsPageStandIn.h"

#include "impl/Msg.h"

#include "glyphs/Glyphs.h"

namespace screen_sharing_gui_impl {

ScreenSharingOptionsPage::ScreenSharingOptionsPage(OptionsWidget *optionsWidget)
    : OptionsPage(optionsWidget)
{
    setTitle(options_dialog_impl::Msg::screen_sharing());
    setIcon(Glyphs::screenShare());
    setRestoreDefaultsEnabled(false);
}

void ScreenSharingOptionsPage::load(bool)
{
}

void ScreenSharingOptionsPage::save()
{
}

} // namespace screen_sharing_gui_impl
