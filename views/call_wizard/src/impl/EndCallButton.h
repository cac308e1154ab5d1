#pragma once

#include "widgets/button/MButton.h"

namespace call_wizard_impl {

class CallWizardImpl;

// Ends my call in the wizard's room and closes the wizard.
class EndCallButton : public MButton
{
    Q_OBJECT

public:
    EndCallButton(CallWizardImpl *wizard, QWidget *parent);

private:
    void onClicked();

    CallWizardImpl *m_wizard;
};

} // namespace call_wizard_impl
