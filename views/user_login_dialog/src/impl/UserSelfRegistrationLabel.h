#pragma once

#include "widgets/label/MLabel.h"

namespace user_login_dialog_impl {

// "Register", under the login button: opens the self-registration wizard.
class UserSelfRegistrationLabel : public MLabel
{
    Q_OBJECT

public:
    explicit UserSelfRegistrationLabel(QWidget *parent);
};

} // namespace user_login_dialog_impl
