/*
 * Builds the page shown once the account exists. The constructor reads the new user's name and
 * password from the wizard, so both must be set before the page is made; the title and the button
 * handlers ask the wizard again later. The login text goes to one viewer, while the login settings
 * go to the link tweaker, which makes its own link from them. One button triggers the profile
 * action for the new user's id, the other replaces this page with the chats form.
 */
#include "impl/CreateUserSuccessPage.h"

#include "impl/CreateChatsWithUserFormPage.h"
#include "impl/LoginData.h"
#include "impl/LoginInfoViewer.h"
#include "impl/LoginLinkTweaker.h"
#include "impl/Msg.h"
#include "impl/UserCreationWizardImpl.h"

#include "UserCreationWizardNeeds.h"
#include "dpi/DpiInfo.h"
#include "internationalization/TrCommon.h"
#include "widgets/button/MButton.h"
#include "widgets/button/MButtonStyle.h"
#include "widgets/layout/FormLayout.h"

#include <QAction>
#include <QDebug>

namespace user_creation_wizard_impl {

namespace {

constexpr int WidthHintInDip = 500;

} // namespace

CreateUserSuccessPage::CreateUserSuccessPage(UserCreationWizardImpl *wizard)
    : WizardPage(wizard)
    , m_loginInfoViewer(new LoginInfoViewer(wizard->viewContext(), this))
    , m_loginLinkTweaker(new LoginLinkTweaker(wizard->viewContext(), this))
    , m_userProfileButton(new MButton(TrCommon::userProfile(), this))
    , m_createChatsButton(new MButton(Msg::createChats(), this))
{
    // "Test" opens the viewer's text as a URL, and this text is lines of login data, not a link.
    m_loginInfoViewer->setTestable(false);
    m_loginInfoViewer->setLabelText(Msg::userCreatedLoginCriteria().arg(wizard->userName()));
    m_loginInfoViewer->setLoginInfoText(loginInfoText(wizard), maskedLoginInfoText(wizard));
    // This page comes before the chats step, so there is no private or public chat to offer yet,
    // and -1 is passed for both room ids.
    m_loginLinkTweaker->setLoginUrlData(newUserLoginSettings(wizard), -1, -1);
    m_userProfileButton->setStyle(MButtonStyleLink::global());
    auto *layout = new FormLayout(this);
    layout->setWidthHint(DpiInfo(this).dipToLogicalX(WidthHintInDip));
    layout->addWidget(m_loginInfoViewer);
    layout->addWidget(m_loginLinkTweaker);
    layout->addButtonBar(m_userProfileButton, m_createChatsButton);
    layout->addStretch(1);
    connect(m_userProfileButton, &MButton::clicked, this, &CreateUserSuccessPage::onUserProfileButtonClicked);
    connect(m_createChatsButton, &MButton::clicked, this, &CreateUserSuccessPage::onMoreOptionsButtonClicked);
}

QString CreateUserSuccessPage::title() const
{
    return Msg::userCreatedSuccessfully().arg(wizard()->userName());
}

void CreateUserSuccessPage::onUserProfileButtonClicked()
{
    // Without the needs object the click does nothing but log a warning.
    if (UserCreationWizardNeeds *needs = UserCreationWizardNeeds::of(viewContext()))
        needs->userProfileAction(wizard()->userId())->trigger();
    else
        qWarning() << "No user administration to show the user's profile with";
}

void CreateUserSuccessPage::onMoreOptionsButtonClicked()
{
    // The wizard removes this page with deleteLater(), so the page still exists while this handler
    // returns.
    wizard()->setCurrentPage(new CreateChatsWithUserFormPage(wizard()));
}

} // namespace user_creation_wizard_impl
