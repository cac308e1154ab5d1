/*
 * Takes the password and sends the registration itself, the last request of the wizard's path
 * shown here. It gathers what the earlier pages left in the wizard: user name, e-mail address and
 * verification code. Success leads to the closing page, while an error is shown over this page so
 * that the user can try another password or go back. The page is reached either from the code page
 * or, when no verification is required, straight from the user name page.
 */
#include "impl/ChooseUserPasswordPage.h"

#include "LoginlessRequestOverlay.h"
#include "PasswordField.h"
#include "core/Request.h"
#include "impl/ButtonBar.h"
#include "impl/ChooseUserNamePage.h"
#include "impl/ErrorMessageOverlay.h"
#include "impl/Msg.h"
#include "impl/UserCreatedSuccessfullyPage.h"
#include "impl/UserSelfRegistrationWizardImpl.h"
#include "user_registration/user_self_registration/UserSelfRegistrationRequest.h"
#include "user_registration/user_self_registration/UserSelfRegistrationResponse.h"
#include "widgets/button/MButton.h"

#include <QLabel>

namespace user_self_registration_wizard_impl {

namespace csp = client_server_protocol;

// The text is escaped before the user name is filled in, so the bold tags survive as markup;
// escaping afterwards would show them as characters. The name is escaped on its own for the same
// reason: it must appear as typed and not as HTML. For the name ann, the inserted part is the name
// between a pair of b tags.
ChooseUserPasswordPage::ChooseUserPasswordPage(UserSelfRegistrationWizardImpl *wizard)
    : WizardPage(wizard)
    , m_label(createLabel(Msg::choose_password().toHtmlEscaped().arg(
          QStringLiteral("<b>") + wizard->m_userName.toHtmlEscaped() + QStringLiteral("</b>"))))
    , m_passwordField(new PasswordField(PasswordInputValidator::NewPassword, this))
    , m_buttonBar(new ButtonBar(this))
{
    layOut(m_label, {m_passwordField}, m_buttonBar);
    connect(m_passwordField, &MTextField::textChanged, this, &ChooseUserPasswordPage::adjustControls);
    connect(m_buttonBar->backButton(), &MButton::clicked, this, &ChooseUserPasswordPage::onBackButtonClicked);
    connect(m_buttonBar->nextButton(), &MButton::clicked, this, &ChooseUserPasswordPage::onNextButtonClicked);
    adjustControls();
    // The password is the only input here, so the user can start typing without clicking into the
    // field.
    m_passwordField->setFocusLater();
}

// The field was created with the NewPassword rule, so its validity follows the demands on a new
// password, not those of a login.
void ChooseUserPasswordPage::adjustControls()
{
    m_buttonBar->nextButton()->setEnabled(m_passwordField->isTextValid());
}

// Goes to the user name page even if the e-mail pages came in between. Going forward from there
// checks the name and asks for the requirements again. The typed password is not stored.
void ChooseUserPasswordPage::onBackButtonClicked()
{
    wizard()->setCurrentPage(new ChooseUserNamePage(wizard()));
}

void ChooseUserPasswordPage::onNextButtonClicked()
{
    UserSelfRegistrationWizardImpl *w = wizard();
    // Taken exactly as typed: unlike the user name and the code, a password is not trimmed, as
    // blanks may belong to it. It stays in the wizard after the request.
    w->m_password = m_passwordField->text();
    auto *overlay = sendLoginlessRequest(csp::UserSelfRegistrationRequest(
        csp::Request::nextRequestId(), w->m_userName, w->m_password, w->m_emailAddress, w->m_verificationCode));
    // Connected with the page as context, so a late signal cannot reach a page that is already
    // destroyed.
    connect(overlay, &LoginlessRequestOverlay::finished, this,
            [this](const csp::Response *response, const QString &) { onLoginlessRequestSenderFinished(response); });
}

// Without a response, or with one of another type, nothing changes, and the password is still in
// the field for another attempt.
void ChooseUserPasswordPage::onLoginlessRequestSenderFinished(const csp::Response *responseOrNullptr)
{
    if (!responseOrNullptr
        || !isExpectedResponse(*responseOrNullptr, csp::NetworkMessageType::UserSelfRegistrationResponse,
                               "Wrong response type:"))
        return;
    const auto &response = static_cast<const csp::UserSelfRegistrationResponse &>(*responseOrNullptr);
    // Only NoError means that the account exists. For other values the message shows the name of
    // the error value, not a translated text.
    if (response.userSelfRegistrationError() == csp::UserSelfRegistrationError::NoError)
        wizard()->setCurrentPage(new UserCreatedSuccessfullyPage(wizard()));
    else
        new ErrorMessageOverlay(ErrorMessageOverlay::fromPlainText(response.userSelfRegistrationError().name()), this);
}

} // namespace user_self_registration_wizard_impl
