/*
 * Factory functions that return the concrete control window and options page through their general
 * types, so callers need no header from impl.
 */
#include "ScreenSharingControl.h"

#include "impl/ScreenSharingControlImpl.h"
#include "impl/ScreenSharingOptionsPage.h"

ScreenSharingControl::ScreenSharingControl(QWidget *parent)
    : QWidget(parent)
{
}

ScreenSharingControl *ScreenSharingControl::createImpl(ScreenSharingControlNeeds *needs, QWidget *parent)
{
    return new screen_sharing_gui_impl::ScreenSharingControlImpl(needs, parent);
}

OptionsPage *ScreenSharingControl::createOptionsPage(OptionsWidget *optionsWidget)
{
    return new screen_sharing_gui_impl::ScreenSharingOptionsPage(optionsWidget);
}
