#pragma once

#include "OptionsPage.h"

class InfoButton;
class MCheckBox;
class MTextField;
class NetworkProxyConfig;
class PasswordField;

namespace options_dialog_impl {

// The profile's SOCKS5 proxy with its credentials. Stored only by Apply or OK; the
// password reaches the secret store through the proxy section.
class NetworkProxyOptionsPage : public OptionsPage
{
    Q_OBJECT

public:
    explicit NetworkProxyOptionsPage(OptionsWidget *optionsWidget);

    void load(bool fromDefaults) override;
    void save() override;
    void adjustControls() override;
    // A new section from the controls: the host trimmed, user name and password as typed,
    // a port that is not a number of 0 to 65535 as 0.
    NetworkProxyConfig toNetworkProxyConfig() const;

    MCheckBox *socks5Box() const { return m_socks5Box; }
    MTextField *hostField() const { return m_hostField; }
    MTextField *portField() const { return m_portField; }
    MTextField *userField() const { return m_userField; }
    PasswordField *passwordField() const { return m_passwordField; }
    InfoButton *helpButton() const { return m_helpButton; }

private:
    void buildControls() override;
    void createControls();
    void layoutControls();
    void connectControls();

    MCheckBox *m_socks5Box = nullptr;
    MTextField *m_hostField = nullptr;
    MTextField *m_portField = nullptr;
    MTextField *m_userField = nullptr;
    PasswordField *m_passwordField = nullptr;
    InfoButton *m_helpButton = nullptr;
};

} // namespace options_dialog_impl
