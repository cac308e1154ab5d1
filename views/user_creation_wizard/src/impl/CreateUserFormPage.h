#pragma once

#include "impl/WizardPage.h"

class MButton;
class OmbrixUserNameField;
class PasswordField;
class QCheckBox;

namespace client_server_protocol {
class Response;
}

namespace user_creation_wizard_impl {

// The first step: the new account's name and password, whether the password must be
// changed at the first login, and the request that creates the account.
class CreateUserFormPage : public WizardPage
{
    Q_OBJECT

public:
    explicit CreateUserFormPage(UserCreationWizardImpl *wizard);

    QString title() const override;

    OmbrixUserNameField *userNameField() const { return m_userNameField; }
    PasswordField *passwordField() const { return m_passwordField; }
    QCheckBox *forceChangeCheckBox() const { return m_forceChangeCheckBox; }
    MButton *importButton() const { return m_importButton; }
    MButton *createUserButton() const { return m_createUserButton; }

private:
    void adjustControls();
    void onImportButtonClicked();
    void onCreateUserButtonClicked();
    void onCreateUserResponseFromServer(const client_server_protocol::Response &response);

    OmbrixUserNameField *m_userNameField;
    PasswordField *m_passwordField;
    QCheckBox *m_forceChangeCheckBox;
    MButton *m_importButton;
    MButton *m_createUserButton;
};

} // namespace user_creation_wizard_impl
