/*
 * Sets up a large silver button whose click sets the wizard to no page and then closes it.
 */
#include "impl/GoToChatButton.h"

#include "IntercomButtonStyle.h"
#include "glyphs/Glyphs.h"
#include "impl/CallWizardImpl.h"
#include "impl/Msg.h"

namespace call_wizard_impl {

GoToChatButton::GoToChatButton(CallWizardImpl *wizard, QWidget *parent)
    : MButton(Glyphs::chat(), parent)
    , m_wizard(wizard)
{
    setStyle(IntercomButtonStyle::silverLarge());
    setToolTip(Msg::go_to_chat());
    connect(this, &MButton::clicked, this, &GoToChatButton::onClicked);
}

void GoToChatButton::onClicked()
{
    // CallManager is not asked for anything here, so the call goes on after the wizard has closed.
    m_wizard->setCurrentPage(nullptr);
    m_wizard->close();
}

} // namespace call_wizard_impl
