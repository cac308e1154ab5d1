/*
 * Shows the login link controls for the rooms just created and leads on to the step for existing
 * chats. The login settings are derived from the wizard's stored data when the page is
 * constructed, so that data must be complete by then.
 */
#include "impl/CreateChatsWithUserSuccessPage.h"

#include "impl/AddUserToExistingChatsFormPage.h"
#include "impl/LoginData.h"
#include "impl/LoginLinkTweaker.h"
#include "impl/Msg.h"
#include "impl/UserCreationWizardImpl.h"

#include "dpi/DpiInfo.h"
#include "internationalization/TrCommon.h"
#include "widgets/button/MButton.h"
#include "widgets/layout/FormLayout.h"

namespace user_creation_wizard_impl {

namespace {

constexpr int WidthHintInDip = 500;

} // namespace

CreateChatsWithUserSuccessPage::CreateChatsWithUserSuccessPage(qint64 privateRoomId, qint64 publicRoomId,
                                                               UserCreationWizardImpl *wizard)
    : WizardPage(wizard)
    , m_nextButton(new MButton(TrCommon::next(), this))
{
    auto *layout = new FormLayout(this);
    layout->setWidthHint(DpiInfo(this).dipToLogicalX(WidthHintInDip));
    // One room is enough for the link controls; a missing one is passed on as -1. Otherwise the
    // pointer stays null, and callers of the accessor must expect that.
    if (privateRoomId != -1 || publicRoomId != -1) {
        m_loginLinkTweaker = new LoginLinkTweaker(wizard->viewContext(), this);
        m_loginLinkTweaker->setLoginUrlData(newUserLoginSettings(wizard), privateRoomId, publicRoomId);
        layout->addWidget(m_loginLinkTweaker);
    }
    layout->addButtonBar(m_nextButton);
    layout->addStretch(1);
    // The explicit this-> picks the accessor; a bare wizard would name the constructor's
    // parameter, which the lambda does not capture.
    connect(m_nextButton, &MButton::clicked, this,
            [this] { this->wizard()->setCurrentPage(new AddUserToExistingChatsFormPage(this->wizard())); });
}

QString CreateChatsWithUserSuccessPage::title() const
{
    return Msg::chatsCreatedSuccessfully().arg(wizard()->userName());
}

} // namespace user_creation_wizard_impl
