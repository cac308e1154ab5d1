#pragma once

#include "OptionsPage.h"

class LoginConfig;
class MCheckBox;
class MTextField;
class OmbrixServerHostField;
class OmbrixServerPortField;
class OmbrixUserNameField;
class PasswordField;

namespace options_dialog_impl {

// The profile's server, account and automatic login. Stored only by Apply or OK; the
// password reaches the secret store through the login section.
class LoginOptionsPage : public OptionsPage
{
    Q_OBJECT

public:
    explicit LoginOptionsPage(OptionsWidget *optionsWidget);

    void load(bool fromDefaults) override;
    void save() override;
    // The stored section with the fields' values: host, user name and password
    // trimmed, a port that is not a number of 0 to 65535 as 0.
    LoginConfig toLoginConfig() const;

    OmbrixServerHostField *hostField() const { return m_hostField; }
    OmbrixServerPortField *portField() const { return m_portField; }
    OmbrixUserNameField *userNameField() const { return m_userNameField; }
    PasswordField *passwordField() const { return m_passwordField; }
    MCheckBox *autoLoginBox() const { return m_autoLoginBox; }

private:
    void buildControls() override;
    void layoutControls();
    void connectControls();

    OmbrixServerHostField *m_hostField = nullptr;
    OmbrixServerPortField *m_portField = nullptr;
    OmbrixUserNameField *m_userNameField = nullptr;
    PasswordField *m_passwordField = nullptr;
    MCheckBox *m_autoLoginBox = nullptr;
};

} // namespace options_dialog_impl
