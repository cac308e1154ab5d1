#pragma once

#include "impl/ErrorMessageOverlay.h"

namespace user_self_registration_wizard_impl {

// The message that the server does not allow self-registration.
class NoUserSelfRegistrationEnabledOverlay : public ErrorMessageOverlay
{
    Q_OBJECT

public:
    explicit NoUserSelfRegistrationEnabledOverlay(QWidget *parent);

    static QString createText();
};

} // namespace user_self_registration_wizard_impl
