#pragma once

#include "impl/WizardPage.h"

class MButton;

namespace user_self_registration_wizard_impl {

// The account exists; the button stores it as the profile's login and ends the wizard.
class UserCreatedSuccessfullyPage : public WizardPage
{
    Q_OBJECT

public:
    explicit UserCreatedSuccessfullyPage(UserSelfRegistrationWizardImpl *wizard);

    QLabel *label() const { return m_label; }
    MButton *loginButton() const { return m_loginButton; }

public slots:
    void onLoginButtonClicked();

private:
    QLabel *m_label;
    MButton *m_loginButton;
};

} // namespace user_self_registration_wizard_impl
