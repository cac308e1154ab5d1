#pragma once

#include "impl/WizardPage.h"

class EmailAddressField;

namespace client_server_protocol {
class Response;
}

namespace user_self_registration_wizard_impl {

// The e-mail address to which the server mails a verification code; Next asks for a
// new code each time.
class ChooseEmailAddressPage : public WizardPage
{
    Q_OBJECT

public:
    explicit ChooseEmailAddressPage(UserSelfRegistrationWizardImpl *wizard);

    EmailAddressField *emailAddressField() const { return m_emailAddressField; }
    ButtonBar *buttonBar() const { return m_buttonBar; }

public slots:
    void adjustControls();
    void onBackButtonClicked();
    void onNextButtonClicked();
    void onLoginlessRequestSenderFinished(const client_server_protocol::Response *responseOrNullptr);

private:
    QLabel *m_label;
    EmailAddressField *m_emailAddressField;
    ButtonBar *m_buttonBar;
};

} // namespace user_self_registration_wizard_impl
