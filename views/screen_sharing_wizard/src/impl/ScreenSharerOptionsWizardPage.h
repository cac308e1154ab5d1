#pragma once

#include "widgets/common/MScrollArea.h"

namespace screen_sharing_wizard_impl {

class WizardModel;

// The "Options" step: the picture quality. Never blocks the wizard.
class ScreenSharerOptionsWizardPage : public MScrollArea
{
    Q_OBJECT

public:
    ScreenSharerOptionsWizardPage(WizardModel *model, int stepIndex, QWidget *parent);
};

} // namespace screen_sharing_wizard_impl
