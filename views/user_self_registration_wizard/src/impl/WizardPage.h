#pragma once

#include <QWidget>

class LoginlessRequestOverlay;
class QLabel;
class QVBoxLayout;

namespace client_server_protocol {
class Request;
class Response;
} // namespace client_server_protocol

namespace user_self_registration_wizard_impl {

class ButtonBar;
class UserSelfRegistrationWizardImpl;

// The base of the wizard's pages: a child of the wizard that keeps it, with the pieces
// every page shares.
class WizardPage : public QWidget
{
    Q_OBJECT

public:
    explicit WizardPage(UserSelfRegistrationWizardImpl *wizard);

    UserSelfRegistrationWizardImpl *wizard() const { return m_wizard; }

protected:
    // The explanation label: word-wrapped rich text.
    QLabel *createLabel(const QString &richText);
    // Label, 4, the fields, 16, the button bar, in a column with the page's margins.
    void layOut(QLabel *label, const QList<QWidget *> &fields, ButtonBar *buttonBar);
    // Sends the request to the wizard's server through its proxy, covering the page
    // meanwhile; the overlay's finished signal gives the answer.
    LoginlessRequestOverlay *sendLoginlessRequest(const client_server_protocol::Request &request);
    // The answer is of the expected type; a failure of the transport (an answer made up
    // with an error) is shown over the page and gives false, another type is logged.
    bool isExpectedResponse(const client_server_protocol::Response &response, short expectedType,
                            const char *wrongTypeLogText);

private:
    UserSelfRegistrationWizardImpl *m_wizard;
};

} // namespace user_self_registration_wizard_impl
