/*
 * Asks for an e-mail address and has the server mail a verification code to it. The address lives
 * in the wizard, not in the page, because each move builds a new page; this one fills its field
 * from there and writes it back on both Back and Next. Next sends the address together with the
 * user name chosen before, and the response decides between the code page and an error message.
 * The request must succeed before the code page appears.
 */
#include "impl/ChooseEmailAddressPage.h"

#include "EmailAddressField.h"
#include "LoginlessRequestOverlay.h"
#include "core/Request.h"
#include "impl/ButtonBar.h"
#include "impl/CheckEmailVerificationCodePage.h"
#include "impl/ChooseUserNamePage.h"
#include "impl/ErrorMessageOverlay.h"
#include "impl/Msg.h"
#include "impl/UserSelfRegistrationWizardImpl.h"
#include "user_registration/send_email_address_verification_code/SendEmailAddressVerificationCodeRequest.h"
#include "user_registration/send_email_address_verification_code/SendEmailAddressVerificationCodeResponse.h"
#include "widgets/button/MButton.h"

#include <QLabel>

namespace user_self_registration_wizard_impl {

namespace csp = client_server_protocol;

// The stored address is put in after the connections are made, so setting it already runs
// adjustControls. The explicit call at the end is still needed: with an empty stored address the
// text does not change, and no signal comes.
ChooseEmailAddressPage::ChooseEmailAddressPage(UserSelfRegistrationWizardImpl *wizard)
    : WizardPage(wizard)
    , m_label(createLabel(Msg::choose_email_address().toHtmlEscaped()))
    , m_emailAddressField(new EmailAddressField(this))
    , m_buttonBar(new ButtonBar(this))
{
    layOut(m_label, {m_emailAddressField}, m_buttonBar);
    connect(m_emailAddressField, &MTextField::textChanged, this, &ChooseEmailAddressPage::adjustControls);
    connect(m_buttonBar->backButton(), &MButton::clicked, this, &ChooseEmailAddressPage::onBackButtonClicked);
    connect(m_buttonBar->nextButton(), &MButton::clicked, this, &ChooseEmailAddressPage::onNextButtonClicked);
    m_emailAddressField->setText(wizard->m_emailAddress);
    adjustControls();
}

// Validity is the field's own judgement, so the rules for an address are not repeated here.
void ChooseEmailAddressPage::adjustControls()
{
    m_buttonBar->nextButton()->setEnabled(m_emailAddressField->isTextValid());
}

void ChooseEmailAddressPage::onBackButtonClicked()
{
    // Stored without a validity check, so a half-typed address is there again when the user comes
    // back to this page. Next cannot send it in that state, as adjustControls runs on the restored
    // text.
    wizard()->m_emailAddress = m_emailAddressField->text();
    wizard()->setCurrentPage(new ChooseUserNamePage(wizard()));
}

void ChooseEmailAddressPage::onNextButtonClicked()
{
    // Must be set before the request is built, which reads it from the wizard. The code check and
    // the registration later send the same stored address.
    wizard()->m_emailAddress = m_emailAddressField->text();
    auto *overlay = sendLoginlessRequest(csp::SendEmailAddressVerificationCodeRequest(
        csp::Request::nextRequestId(), wizard()->m_userName, wizard()->m_emailAddress));
    // The signal's second argument is ignored; a failure without a response reaches the handler as
    // a null pointer.
    connect(overlay, &LoginlessRequestOverlay::finished, this,
            [this](const csp::Response *response, const QString &) { onLoginlessRequestSenderFinished(response); });
}

// Without a usable response the user stays here with the address still in the field and may press
// Next again. The cast relies on the type check before it.
void ChooseEmailAddressPage::onLoginlessRequestSenderFinished(const csp::Response *responseOrNullptr)
{
    if (!responseOrNullptr
        || !isExpectedResponse(*responseOrNullptr,
                               csp::NetworkMessageType::SendEmailAddressVerificationCodeResponse,
                               "Wrong response type:"))
        return;
    const auto &response = static_cast<const csp::SendEmailAddressVerificationCodeResponse &>(*responseOrNullptr);
    // Any error other than NoError keeps the user on this page and shows the server's own error
    // text, passed on as plain text so that it is not read as markup.
    if (response.sendEmailAddressVerificationCodeError() == csp::SendEmailAddressVerificationCodeError::NoError)
        wizard()->setCurrentPage(new CheckEmailVerificationCodePage(wizard()));
    else
        new ErrorMessageOverlay(ErrorMessageOverlay::fromPlainText(response.errorString()), this);
}

} // namespace user_self_registration_wizard_impl
