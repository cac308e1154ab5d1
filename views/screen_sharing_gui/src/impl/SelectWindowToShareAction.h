/*
 * Action that swaps the control window for a target picker until a choice is made or dropped.
 */
#pragma once

#include "impl/ScreenSharingAction.h"

namespace screen_sharing_gui_impl {

class SelectWindowToShareAction : public ScreenSharingAction
{
    Q_OBJECT

public:
    SelectWindowToShareAction(ScreenSharingControlImpl *control, QObject *parent);

protected:
    void onTriggered() override;
};

} // namespace screen_sharing_gui_impl
