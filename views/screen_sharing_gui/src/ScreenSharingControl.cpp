#include "ScreenSharingControl.h"

#include "impl/ScreenSharingOptionsPage.h"

OptionsPage *ScreenSharingControl::createOptionsPage(OptionsWidget *optionsWidget)
{
    return new screen_sharing_gui_impl::ScreenSharingOptionsPage(optionsWidget);
}
