/*
 * Sets up a large red button that, when clicked, has CallManager end the call of the wizard's room
 * and then closes the wizard.
 */
#include "impl/EndCallButton.h"

#include "CallManager.h"
#include "IntercomButtonStyle.h"
#include "glyphs/Glyphs.h"
#include "impl/CallWizardImpl.h"
#include "impl/Msg.h"

namespace call_wizard_impl {

EndCallButton::EndCallButton(CallWizardImpl *wizard, QWidget *parent)
    : MButton(Glyphs::phoneOnHookFilled(), parent)
    , m_wizard(wizard)
{
    setStyle(IntercomButtonStyle::redLarge());
    setToolTip(Msg::end_call());
    connect(this, &MButton::clicked, this, &EndCallButton::onClicked);
}

void EndCallButton::onClicked()
{
    // Closing the wizard does not end a call, so the call has to be ended explicitly.
    CallManager::instance(m_wizard->viewContext())->endCall(m_wizard->roomId());
    m_wizard->close();
}

} // namespace call_wizard_impl
