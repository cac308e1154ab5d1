/*
 * Supplies the two fixed texts for this step and leaves the rest, including the server's text, to
 * ErrorPage.
 */
#include "impl/AddUserToExistingChatsErrorPage.h"

#include "impl/Msg.h"

namespace user_creation_wizard_impl {

AddUserToExistingChatsErrorPage::AddUserToExistingChatsErrorPage(const QString &errorText, UserCreationWizardImpl *wizard)
    : ErrorPage(Msg::cannotCreateChatsError(), Msg::cannotAddUserToExistingChats(), errorText, wizard)
{
}

} // namespace user_creation_wizard_impl
