#pragma once

#include "impl/WizardPage.h"

class MButton;

namespace user_creation_wizard_impl {

class LoginLinkTweaker;

// The chats exist: the login link, now able to open them, and the way on to the last step.
class CreateChatsWithUserSuccessPage : public WizardPage
{
    Q_OBJECT

public:
    CreateChatsWithUserSuccessPage(qint64 privateRoomId, qint64 publicRoomId, UserCreationWizardImpl *wizard);

    QString title() const override;

    // Null when neither chat was created.
    LoginLinkTweaker *loginLinkTweaker() const { return m_loginLinkTweaker; }
    MButton *nextButton() const { return m_nextButton; }

private:
    LoginLinkTweaker *m_loginLinkTweaker = nullptr;
    MButton *m_nextButton;
};

} // namespace user_creation_wizard_impl
