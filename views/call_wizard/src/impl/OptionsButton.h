#pragma once

#include "widgets/button/MButton.h"

namespace call_wizard_impl {

class CallWizardImpl;

// Pops up the audio and video devices.
class OptionsButton : public MButton
{
    Q_OBJECT

public:
    OptionsButton(CallWizardImpl *wizard, QWidget *parent);

private:
    void onClicked();

    CallWizardImpl *m_wizard;
};

} // namespace call_wizard_impl
