/*
 * Collects a name, a password and a forced-change flag, and sends them as one creation request.
 * Validation and sending share one normalising function, so the name that was checked is the name
 * that goes out. The entries are stored in the wizard before sending, and the new user's id after
 * a successful answer, because later pages read them from there. Either answer replaces this page,
 * with an error page or a success page.
 */
#include "impl/CreateUserFormPage.h"

#include "impl/CreateUserErrorPage.h"
#include "impl/CreateUserSuccessPage.h"
#include "impl/Msg.h"
#include "impl/UserCreationWizardImpl.h"

#include "Model.h"
#include "Network.h"
#include "OmbrixUserNameField.h"
#include "OmbrixUserNameInputValidator.h"
#include "PasswordField.h"
#include "RequestWatcher.h"
#include "UserCreationWizardNeeds.h"
#include "UserProperties.h"
#include "ViewContext.h"
#include "user/create/CreateUserRequest.h"
#include "user/create/CreateUserResponse.h"
#include "widgets/button/MButton.h"
#include "widgets/button/MButtonStyle.h"
#include "widgets/layout/FormLayout.h"

#include <QAction>
#include <QDebug>
#include <QCheckBox>

namespace user_creation_wizard_impl {

namespace csp = client_server_protocol;

namespace {

// The name as it will be sent: trimmed and in lower case.
QString sentUserName(const QString &typed)
{
    // For example, "  Alice " becomes "alice"; the text in the field itself is not altered.
    return typed.trimmed().toLower();
}

// Judges the name that will be sent, not the one typed: "Alice" is taken when "alice" is.
class LowerCasedUserNameValidator : public OmbrixUserNameInputValidator
{
public:
    LowerCasedUserNameValidator(Engine *engine, QObject *parent) : OmbrixUserNameInputValidator(engine, parent) {}

    // Overriding validate is enough to change what is judged; the rules themselves remain those of
    // the base class.
    InputValidationResult validate(const QString &text) const override
    {
        return OmbrixUserNameInputValidator::validate(sentUserName(text));
    }
};

} // namespace

CreateUserFormPage::CreateUserFormPage(UserCreationWizardImpl *wizard)
    : WizardPage(wizard)
    , m_userNameField(new OmbrixUserNameField(this))
    , m_passwordField(new PasswordField(PasswordInputValidator::NewPassword, this))
    , m_forceChangeCheckBox(new QCheckBox(Msg::forceUserToChangePassword(), this))
    , m_importButton(new MButton(Msg::import(), this))
    , m_createUserButton(new MButton(Msg::createUser(), this))
{
    // Installed before the text is filled in and before adjustControls asks for validity, so a
    // prefilled name is judged in its sent form from the start.
    m_userNameField->setInputValidator(new LowerCasedUserNameValidator(viewContext()->model()->engine(), nullptr));
    m_passwordField->addGenerateRandomPasswordButton();
    // Brings back what onCreateUserButtonClicked stored if the form is built again in the same
    // wizard. The name returns as it was sent: typed as "Alice", it reappears as "alice".
    m_userNameField->setText(wizard->userName());
    m_passwordField->setText(wizard->userPassword());
    m_importButton->setStyle(MButtonStyleLink::global());
    auto *layout = new FormLayout(this);
    layout->addWidget(m_userNameField);
    layout->addWidget(m_passwordField);
    layout->addWidget(m_forceChangeCheckBox);
    layout->addButtonBar(m_importButton, m_createUserButton);
    layout->addStretch(1);
    connect(m_userNameField, &MTextField::textChanged, this, &CreateUserFormPage::adjustControls);
    connect(m_passwordField, &MTextField::textChanged, this, &CreateUserFormPage::adjustControls);
    connect(m_importButton, &MButton::clicked, this, &CreateUserFormPage::onImportButtonClicked);
    connect(m_createUserButton, &MButton::clicked, this, &CreateUserFormPage::onCreateUserButtonClicked);
    // The fields were filled before their signals were connected, so the button's state has to be
    // computed once here.
    adjustControls();
    m_userNameField->setFocusLater();
}

QString CreateUserFormPage::title() const
{
    return Msg::createANewUser();
}

void CreateUserFormPage::adjustControls()
{
    m_createUserButton->setEnabled(m_userNameField->isTextValid() && m_passwordField->isTextValid());
}

void CreateUserFormPage::onImportButtonClicked()
{
    // The lookup gives null while nobody has provided the actions for this view context; the click
    // then just logs a warning.
    if (UserCreationWizardNeeds *needs = UserCreationWizardNeeds::of(viewContext()))
        needs->importUsersAction()->trigger();
    else
        qWarning() << "No user administration to import users with";
}

void CreateUserFormPage::onCreateUserButtonClicked()
{
    Network *network = viewContext()->network();
    // This must precede disabling the page: the early return sends no request, so no response
    // would come to replace a disabled form.
    if (network->showLoginDialogIfNeeded())
        return;
    setEnabled(false);
    const QString userName = sentUserName(m_userNameField->text());
    const QString password = m_passwordField->text();
    // Stored before sending, as this page is replaced once the answer arrives. Later pages take
    // the name for their texts from the wizard, in its lower-case form.
    wizard()->setUserName(userName);
    wizard()->setUserPassword(password);
    UserProperties properties;
    properties.setUserForcedToChangeItsPassword(m_forceChangeCheckBox->isChecked());
    properties.setUserFromDirectoryServer(false);
    RequestWatcher *watcher = network->sendUserTriggeredRequest(
        csp::CreateUserRequest(csp::Request::nextRequestId(), userName, password, properties), this);
    // A refusal is shown on the error page, so the watcher's own display is turned off.
    watcher->setShowResponseErrorToUser(false);
    connect(watcher, &RequestWatcher::response, this, &CreateUserFormPage::onCreateUserResponseFromServer);
}

void CreateUserFormPage::onCreateUserResponseFromServer(const csp::Response &response)
{
    // The stored user id is left untouched on an error, as no user was created.
    if (response.error().hasError()) {
        wizard()->setCurrentPage(new CreateUserErrorPage(response.error().errorText(), wizard()));
        return;
    }
    // The id must be set before the next page is constructed, since the steps that follow address
    // the user by the wizard's id.
    wizard()->setUserId(static_cast<const csp::CreateUserResponse &>(response).createdUser().userId());
    wizard()->setCurrentPage(new CreateUserSuccessPage(wizard()));
}

} // namespace user_creation_wizard_impl
