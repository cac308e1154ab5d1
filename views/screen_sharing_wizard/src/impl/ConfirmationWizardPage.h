#pragma once

#include <QWidget>

namespace screen_sharing_wizard_impl {

class WizardModel;

// The "Verify" step: a review of the choices before sharing starts. Always ready.
class ConfirmationWizardPage : public QWidget
{
    Q_OBJECT

public:
    ConfirmationWizardPage(WizardModel *model, int stepIndex, QWidget *parent);
};

} // namespace screen_sharing_wizard_impl
