#pragma once

#include "impl/ErrorPage.h"

namespace user_creation_wizard_impl {

// The server's refusal in the first step.
class CreateUserErrorPage : public ErrorPage
{
    Q_OBJECT

public:
    CreateUserErrorPage(const QString &errorText, UserCreationWizardImpl *wizard);
};

} // namespace user_creation_wizard_impl
