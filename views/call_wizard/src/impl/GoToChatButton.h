#pragma once

#include "widgets/button/MButton.h"

namespace call_wizard_impl {

class CallWizardImpl;

// Leaves the call on and closes the wizard, back to the room's chat.
class GoToChatButton : public MButton
{
    Q_OBJECT

public:
    GoToChatButton(CallWizardImpl *wizard, QWidget *parent);

private:
    void onClicked();

    CallWizardImpl *m_wizard;
};

} // namespace call_wizard_impl
