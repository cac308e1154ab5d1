#pragma once

#include "OptionsPage.h"

namespace screen_sharing_gui_impl {

// Holds the "Screen Sharing" place, under the name of the screen sharing module's own
// page, until that module provides ScreenSharingControl::createOptionsPage; it edits
// nothing.
class ScreenSharingOptionsPage : public OptionsPage
{
    Q_OBJECT

public:
    explicit ScreenSharingOptionsPage(OptionsWidget *optionsWidget);

    void load(bool fromDefaults) override;
    void save() override;
};

} // namespace screen_sharing_gui_impl
