#include "impl/OptionsButton.h"

#include "IntercomButtonStyle.h"
#include "glyphs/Glyphs.h"
#include "impl/CallWizardImpl.h"
#include "impl/SelectAudioVideoDevicesWidget.h"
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
    intercom_view_kit_impl::SelectAudioVideoDevicesWidget::popup(m_wizard->viewContext(), window());
}

} // namespace call_wizard_impl
