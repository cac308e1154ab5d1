#pragma once

#include "impl/WizardPage.h"

class MButton;

namespace user_creation_wizard_impl {

class LoginInfoViewer;
class LoginLinkTweaker;

// The account exists: its login information and login link, the new user's profile, and
// the way on to the chats step.
class CreateUserSuccessPage : public WizardPage
{
    Q_OBJECT

public:
    explicit CreateUserSuccessPage(UserCreationWizardImpl *wizard);

    QString title() const override;

    LoginInfoViewer *loginInfoViewer() const { return m_loginInfoViewer; }
    LoginLinkTweaker *loginLinkTweaker() const { return m_loginLinkTweaker; }
    MButton *userProfileButton() const { return m_userProfileButton; }
    MButton *createChatsButton() const { return m_createChatsButton; }

private:
    void onUserProfileButtonClicked();
    void onMoreOptionsButtonClicked();

    LoginInfoViewer *m_loginInfoViewer;
    LoginLinkTweaker *m_loginLinkTweaker;
    MButton *m_userProfileButton;
    MButton *m_createChatsButton;
};

} // namespace user_creation_wizard_impl
