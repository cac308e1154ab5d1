/*
 * Declares the checkable action that alternates between a maximize and a restore look.
 */
#pragma once

#include "impl/ScreenSharingAction.h"

namespace screen_sharing_gui_impl {

class MaximizeRestoreAction : public ScreenSharingAction
{
    Q_OBJECT

public:
    MaximizeRestoreAction(ScreenSharingControlImpl *control, QObject *parent);
    void adjust();
};

} // namespace screen_sharing_gui_impl
