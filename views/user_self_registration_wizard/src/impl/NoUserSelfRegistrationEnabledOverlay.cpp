/*
 * Hands a fixed rich text to the base overlay. The text comes from a static method, callable
 * before the base is constructed.
 */
#include "impl/NoUserSelfRegistrationEnabledOverlay.h"

#include "impl/Msg.h"

namespace user_self_registration_wizard_impl {

NoUserSelfRegistrationEnabledOverlay::NoUserSelfRegistrationEnabledOverlay(QWidget *parent)
    : ErrorMessageOverlay(createText(), parent)
{
}

QString NoUserSelfRegistrationEnabledOverlay::createText()
{
    return Msg::self_registration_disabled();
}

} // namespace user_self_registration_wizard_impl
