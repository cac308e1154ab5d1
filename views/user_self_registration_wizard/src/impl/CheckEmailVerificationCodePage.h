/*
 * Wizard step between the e-mail address and the password, passed only with a code that the server
 * accepts.
 */
#pragma once

#include "impl/WizardPage.h"

class MTextField;

namespace client_server_protocol {
class Response;
}

namespace user_self_registration_wizard_impl {

// The code the server mailed; it always starts empty.
class CheckEmailVerificationCodePage : public WizardPage
{
    Q_OBJECT

public:
    explicit CheckEmailVerificationCodePage(UserSelfRegistrationWizardImpl *wizard);

    MTextField *codeField() const { return m_codeField; }
    ButtonBar *buttonBar() const { return m_buttonBar; }

public slots:
    void adjustControls();
    void onBackButtonClicked();
    void onNextButtonClicked();
    // Takes null when there is no response; that, a response of another type and a wrong code all
    // leave this page in place.
    void onLoginlessRequestSenderFinished(const client_server_protocol::Response *responseOrNullptr);

private:
    QLabel *m_label;
    MTextField *m_codeField;
    ButtonBar *m_buttonBar;
};

} // namespace user_self_registration_wizard_impl
