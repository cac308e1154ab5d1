/*
 * Picks the user name and finds out which page follows. Next starts two requests in a row: first
 * whether the name is free, and only if it is, what the server requires for registration. Both
 * answers arrive in the same slot, which tells them apart by type and passes them to the matching
 * handle overload. The second answer leads to the e-mail page, to the password page, or to an
 * overlay saying that registration is not enabled. The name is kept in the wizard, where the later
 * pages read it.
 */
#include "impl/ChooseUserNamePage.h"

#include "LoginlessRequestOverlay.h"
#include "OmbrixUserNameField.h"
#include "core/Request.h"
#include "impl/ButtonBar.h"
#include "impl/ChooseEmailAddressPage.h"
#include "impl/ChooseUserPasswordPage.h"
#include "impl/Msg.h"
#include "impl/NoUserSelfRegistrationEnabledOverlay.h"
#include "impl/ServerHostPortPage.h"
#include "impl/UserSelfRegistrationWizardImpl.h"
#include "input_validators/UserNameInputValidator.h"
#include "user_registration/IsUserNameAvailableRequest.h"
#include "user_registration/IsUserNameAvailableResponse.h"
#include "user_registration/UserSelfRegistrationRequirementsRequest.h"
#include "user_registration/UserSelfRegistrationRequirementsResponse.h"
#include "widgets/button/MButton.h"

#include <QDebug>
#include <QLabel>

namespace user_self_registration_wizard_impl {

namespace csp = client_server_protocol;

// The stored name is set before textChanged is connected, so nothing has judged it yet; the
// closing call of adjustControls does that.
ChooseUserNamePage::ChooseUserNamePage(UserSelfRegistrationWizardImpl *wizard)
    : WizardPage(wizard)
    , m_label(createLabel(Msg::choose_user_name().toHtmlEscaped()))
    , m_userNameField(new OmbrixUserNameField(this))
    , m_buttonBar(new ButtonBar(this))
{
    layOut(m_label, {m_userNameField}, m_buttonBar);
    m_userNameField->setText(wizard->m_userName);
    connect(m_userNameField, &MTextField::textChanged, this, &ChooseUserNamePage::adjustControls);
    connect(m_buttonBar->backButton(), &MButton::clicked, this, &ChooseUserNamePage::onBackButtonClicked);
    connect(m_buttonBar->nextButton(), &MButton::clicked, this, &ChooseUserNamePage::onNextButtonClicked);
    adjustControls();
}

// The single place where the name is normalized, used for validating as well as storing, so the
// name checked is the name sent. For example, a typed Ann with blanks around it becomes ann.
QString ChooseUserNamePage::userNameFromField() const
{
    return m_userNameField->text().trimmed().toLower();
}

void ChooseUserNamePage::adjustControls()
{
    // Blanks around the name do not count: it is sent trimmed.
    m_buttonBar->nextButton()->setEnabled(UserNameInputValidator().validate(userNameFromField()).isValid());
}

void ChooseUserNamePage::onBackButtonClicked()
{
    // An invalid name is stored too, so the user finds it again on returning from the server page.
    wizard()->m_userName = userNameFromField();
    wizard()->setCurrentPage(new ServerHostPortPage(wizard()));
}

void ChooseUserNamePage::onNextButtonClicked()
{
    // Must come before the request, which takes the name from the wizard and not from the field.
    wizard()->m_userName = userNameFromField();
    sendIsUserNameAvailableRequest();
}

// Shared by both requests, so each answer ends up in onLoginlessRequestSenderFinished. The
// connection ends with the page, which is its context object.
void ChooseUserNamePage::send(const csp::Request &request)
{
    auto *overlay = sendLoginlessRequest(request);
    connect(overlay, &LoginlessRequestOverlay::finished, this,
            [this](const csp::Response *response, const QString &) { onLoginlessRequestSenderFinished(response); });
}

void ChooseUserNamePage::sendIsUserNameAvailableRequest()
{
    send(csp::IsUserNameAvailableRequest(csp::Request::nextRequestId(), wizard()->m_userName));
}

// Carries no user name: the requirements belong to the server, not to the account.
void ChooseUserNamePage::sendUserSelfRegistrationRequirementsRequest()
{
    send(csp::UserSelfRegistrationRequirementsRequest(csp::Request::nextRequestId()));
}

// Two types are valid here because the slot serves both requests. A null pointer ends the sequence
// and leaves the page usable; Next then starts again with the availability check.
void ChooseUserNamePage::onLoginlessRequestSenderFinished(const csp::Response *responseOrNullptr)
{
    if (!responseOrNullptr)
        return;
    const short type = short(responseOrNullptr->type().value());
    if (type != csp::NetworkMessageType::IsUserNameAvailableResponse
        && type != csp::NetworkMessageType::UserSelfRegistrationRequirementsResponse) {
        qCritical().noquote() << "Unexpected response type" << type;
        return;
    }
    // The type is already known to be one of the two, so it is passed as the expected one. The
    // common check still has to accept the response before the casts below.
    if (!isExpectedResponse(*responseOrNullptr, type, "Unexpected response type"))
        return;
    if (type == csp::NetworkMessageType::IsUserNameAvailableResponse)
        handle(static_cast<const csp::IsUserNameAvailableResponse &>(*responseOrNullptr));
    else
        handle(static_cast<const csp::UserSelfRegistrationRequirementsResponse &>(*responseOrNullptr));
}

void ChooseUserNamePage::handle(const csp::IsUserNameAvailableResponse &response)
{
    if (!response.isUserNameAvailable()) {
        m_userNameField->setErrorText(Msg::user_name_taken());
        // The name is still well formed, so adjustControls would leave Next enabled. It stays
        // disabled until the text changes, which runs adjustControls again.
        m_buttonBar->nextButton()->setEnabled(false);
        return;
    }
    // Removes the message left by an earlier name that was taken.
    m_userNameField->setErrorText(QString());
    sendUserSelfRegistrationRequirementsRequest();
}

// Registration being enabled is tested first, since the e-mail rule matters only then. When it is
// not enabled, the page stays below the overlay; otherwise the e-mail and code pages are passed
// over unless verification is required.
void ChooseUserNamePage::handle(const csp::UserSelfRegistrationRequirementsResponse &response)
{
    if (!response.isUserSelfRegistrationEnabled())
        new NoUserSelfRegistrationEnabledOverlay(this);
    else if (response.isEmailVerificationRequired())
        wizard()->setCurrentPage(new ChooseEmailAddressPage(wizard()));
    else
        wizard()->setCurrentPage(new ChooseUserPasswordPage(wizard()));
}

} // namespace user_self_registration_wizard_impl
