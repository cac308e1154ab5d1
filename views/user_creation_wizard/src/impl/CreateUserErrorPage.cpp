/*
 * Supplies the fixed texts for a failed account creation; ErrorPage handles the server's text.
 */
#include "impl/CreateUserErrorPage.h"

#include "impl/Msg.h"

namespace user_creation_wizard_impl {

CreateUserErrorPage::CreateUserErrorPage(const QString &errorText, UserCreationWizardImpl *wizard)
    : ErrorPage(Msg::cannotCreateUserError(), Msg::cannotCreateUser(), errorText, wizard)
{
}

} // namespace user_creation_wizard_impl
