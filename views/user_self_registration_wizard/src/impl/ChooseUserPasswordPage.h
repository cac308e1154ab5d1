/*
 * Declares a wizard page made of a label, a password field and a button bar, with slots for edits,
 * for both buttons and for the server's answer.
 */
#pragma once

#include "impl/WizardPage.h"

class PasswordField;

namespace client_server_protocol {
class Response;
}

namespace user_self_registration_wizard_impl {

// The new account's password; Next registers the account.
class ChooseUserPasswordPage : public WizardPage
{
    Q_OBJECT

public:
    explicit ChooseUserPasswordPage(UserSelfRegistrationWizardImpl *wizard);

    QLabel *label() const { return m_label; }
    PasswordField *passwordField() const { return m_passwordField; }
    ButtonBar *buttonBar() const { return m_buttonBar; }

public slots:
    void adjustControls();
    void onBackButtonClicked();
    void onNextButtonClicked();
    // As in ServerHostPortPage, the pointer has to be tested for null before the response is read.
    void onLoginlessRequestSenderFinished(const client_server_protocol::Response *responseOrNullptr);

private:
    QLabel *m_label;
    PasswordField *m_passwordField;
    ButtonBar *m_buttonBar;
};

} // namespace user_self_registration_wizard_impl
