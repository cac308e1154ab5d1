/*
 * Declares the checkable action that reports sound sharing being switched on or off.
 */
#pragma once

#include "impl/ScreenSharingAction.h"

namespace screen_sharing_gui_impl {

class EnableSoundSharingAction : public ScreenSharingAction
{
    Q_OBJECT

public:
    EnableSoundSharingAction(ScreenSharingControlImpl *control, QObject *parent);
};

} // namespace screen_sharing_gui_impl
