#pragma once

#include "impl/ErrorPage.h"

namespace user_creation_wizard_impl {

// The server's refusal in the step that adds the user to group chats.
class AddUserToExistingChatsErrorPage : public ErrorPage
{
    Q_OBJECT

public:
    AddUserToExistingChatsErrorPage(const QString &errorText, UserCreationWizardImpl *wizard);
};

} // namespace user_creation_wizard_impl
