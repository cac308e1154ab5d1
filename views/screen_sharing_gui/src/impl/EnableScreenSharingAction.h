/*
 * Declares the checkable action whose text switches between starting and stopping screen sharing.
 */
#pragma once

#include "impl/ScreenSharingAction.h"

namespace screen_sharing_gui_impl {

class EnableScreenSharingAction : public ScreenSharingAction
{
    Q_OBJECT

public:
    EnableScreenSharingAction(ScreenSharingControlImpl *control, QObject *parent);
    void adjust();
};

} // namespace screen_sharing_gui_impl
