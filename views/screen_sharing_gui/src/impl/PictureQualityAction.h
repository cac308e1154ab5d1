/*
 * Declares the action that opens the picture quality menu each time it is triggered.
 */
#pragma once

#include "impl/ScreenSharingAction.h"

namespace screen_sharing_gui_impl {

class PictureQualityAction : public ScreenSharingAction
{
    Q_OBJECT

public:
    PictureQualityAction(ScreenSharingControlImpl *control, QObject *parent);

protected:
    void onTriggered() override;
};

} // namespace screen_sharing_gui_impl
