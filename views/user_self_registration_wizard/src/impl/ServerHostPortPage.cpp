/*
 * Takes a server address from the user and asks that server whether it allows self-registration.
 * Edits in either field decide again whether Next is enabled. Next stores the address in the
 * wizard and then sends the request, which reads it from there. The answer either moves the wizard
 * on to the user name page or puts a message over this one.
 */
#include "impl/ServerHostPortPage.h"

#include "LoginlessRequestOverlay.h"
#include "OmbrixLoginAdvancedOptionsWidget.h"
#include "OmbrixServerHostField.h"
#include "OmbrixServerPortField.h"
#include "core/Request.h"
#include "impl/ButtonBar.h"
#include "impl/ChooseUserNamePage.h"
#include "impl/Msg.h"
#include "impl/NoUserSelfRegistrationEnabledOverlay.h"
#include "impl/UserSelfRegistrationWizardImpl.h"
#include "input_validators/HostNameInputValidator.h"
#include "input_validators/PortNumberInputValidator.h"
#include "user_registration/UserSelfRegistrationRequirementsRequest.h"
#include "user_registration/UserSelfRegistrationRequirementsResponse.h"
#include "widgets/button/MButton.h"

#include <QLabel>

namespace user_self_registration_wizard_impl {

namespace csp = client_server_protocol;

ServerHostPortPage::ServerHostPortPage(UserSelfRegistrationWizardImpl *wizard)
    : WizardPage(wizard)
    , m_label(createLabel(Msg::specify_server_location().toHtmlEscaped()))
    , m_hostField(new OmbrixServerHostField(this))
    , m_portField(new OmbrixServerPortField(this))
    , m_advancedOptions(new OmbrixLoginAdvancedOptionsWidget(wizard->m_profile, this))
    , m_buttonBar(new ButtonBar(this))
{
    layOut(m_label, {m_hostField, m_portField, m_advancedOptions}, m_buttonBar);
    connect(m_hostField, &MTextField::textChanged, this, &ServerHostPortPage::adjustControls);
    connect(m_portField, &MTextField::textChanged, this, &ServerHostPortPage::adjustControls);
    connect(m_buttonBar->backButton(), &MButton::clicked, this, &ServerHostPortPage::onBackButtonClicked);
    connect(m_buttonBar->nextButton(), &MButton::clicked, this, &ServerHostPortPage::onNextButtonClicked);
    m_hostField->setText(wizard->m_serverHostPort.host());
    m_portField->setText(QString::number(wizard->m_serverHostPort.port()));
    // Sets Next even where setText left a field as it was and so gave no signal.
    adjustControls();
    // A usable stored pair asks the server at once; the click acts only while Next is enabled.
    if (isPairValid())
        m_buttonBar->nextButton()->click();
}

// The port goes through a number before it is validated, so " 00080 " is checked as "80" and "7a"
// as "0".
bool ServerHostPortPage::isPairValid() const
{
    // Blanks around the values do not count: they are sent trimmed.
    return HostNameInputValidator().validate(m_hostField->text().trimmed()).isValid()
        && PortNumberInputValidator().validate(QString::number(portFromText(m_portField->text()))).isValid();
}

quint16 ServerHostPortPage::portFromText(const QString &text)
{
    bool ok = false;
    // Base 10 is explicit, so leading zeros do not mean octal: "00080" gives 80. Text above 65535
    // or with other characters fails the conversion and ends as 0.
    const ushort port = text.trimmed().toUShort(&ok, 10);
    return ok ? port : 0;
}

void ServerHostPortPage::adjustControls()
{
    m_buttonBar->nextButton()->setEnabled(isPairValid());
}

void ServerHostPortPage::onBackButtonClicked()
{
    // Deferred, because this slot runs inside a click on a button that the wizard owns.
    wizard()->deleteLater();
}

void ServerHostPortPage::onNextButtonClicked()
{
    // This has to come before sendLoginlessRequest, which takes the server from the wizard.
    wizard()->m_serverHostPort = HostPort(m_hostField->text().trimmed(), portFromText(m_portField->text()));
    auto *overlay = sendLoginlessRequest(csp::UserSelfRegistrationRequirementsRequest(csp::Request::nextRequestId()));
    connect(overlay, &LoginlessRequestOverlay::finished, this,
            [this](const csp::Response *response, const QString &) { onLoginlessRequestSenderFinished(response); });
}

void ServerHostPortPage::onLoginlessRequestSenderFinished(const csp::Response *responseOrNullptr)
{
    if (!responseOrNullptr
        || !isExpectedResponse(*responseOrNullptr, csp::NetworkMessageType::UserSelfRegistrationRequirementsResponse,
                               "Wrong response type:"))
        return;
    // The cast holds because isExpectedResponse has compared the type.
    const auto &response = static_cast<const csp::UserSelfRegistrationRequirementsResponse &>(*responseOrNullptr);
    if (response.isUserSelfRegistrationEnabled())
        wizard()->setCurrentPage(new ChooseUserNamePage(wizard()));
    else
        new NoUserSelfRegistrationEnabledOverlay(this);
}

} // namespace user_self_registration_wizard_impl
