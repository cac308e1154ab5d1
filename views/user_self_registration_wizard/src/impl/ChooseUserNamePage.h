#pragma once

#include "impl/WizardPage.h"

class OmbrixUserNameField;

namespace client_server_protocol {
class IsUserNameAvailableResponse;
class Response;
class UserSelfRegistrationRequirementsResponse;
} // namespace client_server_protocol

namespace user_self_registration_wizard_impl {

// The user name: trimmed and in lower case, it must be free on the server; then the
// server's requirements decide whether the e-mail address is verified.
class ChooseUserNamePage : public WizardPage
{
    Q_OBJECT

public:
    explicit ChooseUserNamePage(UserSelfRegistrationWizardImpl *wizard);

    OmbrixUserNameField *userNameField() const { return m_userNameField; }
    ButtonBar *buttonBar() const { return m_buttonBar; }

public slots:
    void adjustControls();
    void onBackButtonClicked();
    void onNextButtonClicked();
    void onLoginlessRequestSenderFinished(const client_server_protocol::Response *responseOrNullptr);
    void handle(const client_server_protocol::IsUserNameAvailableResponse &response);
    void handle(const client_server_protocol::UserSelfRegistrationRequirementsResponse &response);
    void sendIsUserNameAvailableRequest();
    void sendUserSelfRegistrationRequirementsRequest();

private:
    QString userNameFromField() const;
    void send(const client_server_protocol::Request &request);

    QLabel *m_label;
    OmbrixUserNameField *m_userNameField;
    ButtonBar *m_buttonBar;
};

} // namespace user_self_registration_wizard_impl
