#pragma once

#include "impl/WizardPage.h"

class OmbrixLoginAdvancedOptionsWidget;
class OmbrixServerHostField;
class OmbrixServerPortField;

namespace client_server_protocol {
class Response;
}

namespace user_self_registration_wizard_impl {

// The first page: the server's host and port (and the proxy link). A usable stored host
// and port ask the server at once, while the page is being built.
class ServerHostPortPage : public WizardPage
{
    Q_OBJECT

public:
    explicit ServerHostPortPage(UserSelfRegistrationWizardImpl *wizard);

    OmbrixServerHostField *hostField() const { return m_hostField; }
    OmbrixServerPortField *portField() const { return m_portField; }
    ButtonBar *buttonBar() const { return m_buttonBar; }

    // The trimmed text as a port, 0 when it is none.
    static quint16 portFromText(const QString &text);

public slots:
    void adjustControls();
    void onBackButtonClicked();
    void onNextButtonClicked();
    void onLoginlessRequestSenderFinished(const client_server_protocol::Response *responseOrNullptr);

private:
    bool isPairValid() const;

    QLabel *m_label;
    OmbrixServerHostField *m_hostField;
    OmbrixServerPortField *m_portField;
    OmbrixLoginAdvancedOptionsWidget *m_advancedOptions;
    ButtonBar *m_buttonBar;
};

} // namespace user_self_registration_wizard_impl
