/*
 * Sets up the large menu button of the call and, on a click, asks IntercomButtons to show the
 * device choice. The call and the wizard's page are left as they are.
 */
#include "impl/OptionsButton.h"

#include "IntercomButtonStyle.h"
#include "IntercomButtons.h"
#include "glyphs/Glyphs.h"
#include "impl/CallWizardImpl.h"
#include "internationalization/TrCommon.h"

namespace call_wizard_impl {

OptionsButton::OptionsButton(CallWizardImpl *wizard, QWidget *parent)
    : MButton(Glyphs::threeDotMenu(), parent)
    , m_wizard(wizard)
{
    setStyle(IntercomButtonStyle::blueWhenCheckedLarge());
    setToolTip(TrCommon::options());
    connect(this, &MButton::clicked, this, &OptionsButton::onClicked);
}

void OptionsButton::onClicked()
{
    // The popup gets the top-level window that holds the button, not the button itself.
    IntercomButtons::popupAudioVideoDevices(m_wizard->viewContext(), window());
}

} // namespace call_wizard_impl
