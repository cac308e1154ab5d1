#pragma once

#include "impl/ScreenSharingAction.h"

namespace screen_sharing_gui_impl {

// Checked while any viewer holds remote control; a click never toggles it: with one
// viewer it flips that viewer's grant, with more it opens the viewer menu.
class GiveRemoteControlAction : public ScreenSharingAction
{
    Q_OBJECT

public:
    GiveRemoteControlAction(ScreenSharingControlImpl *control, QObject *parent);
    void adjust();
    void onClicked(bool *cancelTrigger);
};

} // namespace screen_sharing_gui_impl
