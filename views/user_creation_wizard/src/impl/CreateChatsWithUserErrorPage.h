#pragma once

#include "impl/ErrorPage.h"

namespace user_creation_wizard_impl {

// The server's refusal in the chats step.
class CreateChatsWithUserErrorPage : public ErrorPage
{
    Q_OBJECT

public:
    CreateChatsWithUserErrorPage(const QString &errorText, UserCreationWizardImpl *wizard);
};

} // namespace user_creation_wizard_impl
