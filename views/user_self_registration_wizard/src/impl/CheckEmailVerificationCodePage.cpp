/*
 * Lets the user type the mailed code and has the server check it before a password can be chosen.
 * Next stores the trimmed code in the wizard and sends it with the user name and e-mail address
 * that earlier pages stored there. The answer comes back through the overlay's finished signal and
 * leads either to the password page or to an error message over this page. Back returns to the
 * e-mail page, where a new code can be requested.
 */
#include "impl/CheckEmailVerificationCodePage.h"

#include "LoginlessRequestOverlay.h"
#include "core/Request.h"
#include "impl/ButtonBar.h"
#include "impl/ChooseEmailAddressPage.h"
#include "impl/ChooseUserPasswordPage.h"
#include "impl/ErrorMessageOverlay.h"
#include "impl/Msg.h"
#include "impl/UserSelfRegistrationWizardImpl.h"
#include "user_registration/check_email_address_verification_code/CheckEmailAddressVerificationCodeRequest.h"
#include "user_registration/check_email_address_verification_code/CheckEmailAddressVerificationCodeResponse.h"
#include "widgets/button/MButton.h"
#include "widgets/text_field/MTextField.h"

#include <QLabel>

namespace user_self_registration_wizard_impl {

namespace csp = client_server_protocol;

// No text is set in the code field, so the first call of adjustControls leaves Next disabled until
// something is typed.
CheckEmailVerificationCodePage::CheckEmailVerificationCodePage(UserSelfRegistrationWizardImpl *wizard)
    : WizardPage(wizard)
    , m_label(createLabel(Msg::check_mailbox().toHtmlEscaped()))
    , m_codeField(new MTextField(this))
    , m_buttonBar(new ButtonBar(this))
{
    m_codeField->setLabelText(Msg::email_verification_code());
    layOut(m_label, {m_codeField}, m_buttonBar);
    connect(m_codeField, &MTextField::textChanged, this, &CheckEmailVerificationCodePage::adjustControls);
    connect(m_buttonBar->backButton(), &MButton::clicked, this, &CheckEmailVerificationCodePage::onBackButtonClicked);
    connect(m_buttonBar->nextButton(), &MButton::clicked, this, &CheckEmailVerificationCodePage::onNextButtonClicked);
    adjustControls();
}

// Only asks for something other than blanks; whether the code is right is for the server to say.
void CheckEmailVerificationCodePage::adjustControls()
{
    m_buttonBar->nextButton()->setEnabled(!m_codeField->text().trimmed().isEmpty());
}

// The typed code is not stored, unlike the input on the pages before, because going forward again
// sends out a new one.
void CheckEmailVerificationCodePage::onBackButtonClicked()
{
    wizard()->setCurrentPage(new ChooseEmailAddressPage(wizard()));
}

void CheckEmailVerificationCodePage::onNextButtonClicked()
{
    // Kept in the wizard, not just sent, because the registration request on the password page
    // carries the same code again.
    wizard()->m_verificationCode = m_codeField->text().trimmed();
    auto *overlay = sendLoginlessRequest(csp::CheckEmailAddressVerificationCodeRequest(
        csp::Request::nextRequestId(), wizard()->m_userName, wizard()->m_emailAddress, wizard()->m_verificationCode));
    // With this page as the context object, Qt drops the connection when the page is destroyed, so
    // the lambda cannot run on a deleted page.
    connect(overlay, &LoginlessRequestOverlay::finished, this,
            [this](const csp::Response *response, const QString &) { onLoginlessRequestSenderFinished(response); });
}

// A null pointer means there is no response to read; the page then stays as it is and Next can be
// used again. The type must be confirmed before the static_cast, which checks nothing itself.
void CheckEmailVerificationCodePage::onLoginlessRequestSenderFinished(const csp::Response *responseOrNullptr)
{
    if (!responseOrNullptr
        || !isExpectedResponse(*responseOrNullptr,
                               csp::NetworkMessageType::CheckEmailAddressVerificationCodeResponse,
                               "Wrong response type:"))
        return;
    const auto &response = static_cast<const csp::CheckEmailAddressVerificationCodeResponse &>(*responseOrNullptr);
    if (response.isVerificationCodeValid())
        wizard()->setCurrentPage(new ChooseUserPasswordPage(wizard()));
    else
        new ErrorMessageOverlay(ErrorMessageOverlay::fromPlainText(Msg::invalid_verification_code()), this);
}

} // namespace user_self_registration_wizard_impl
