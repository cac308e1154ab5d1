#pragma once

class OptionsPage;
class OptionsWidget;

// The sharer's control window. Of it, the options dialog takes the "Screen Sharing"
// page.
class ScreenSharingControl
{
public:
    static OptionsPage *createOptionsPage(OptionsWidget *optionsWidget);
};
