/*
 * Supplies the fixed texts for a failure in this step; ErrorPage does the rest with the server's
 * text.
 */
#include "impl/CreateChatsWithUserErrorPage.h"

#include "impl/Msg.h"

namespace user_creation_wizard_impl {

CreateChatsWithUserErrorPage::CreateChatsWithUserErrorPage(const QString &errorText, UserCreationWizardImpl *wizard)
    : ErrorPage(Msg::cannotCreateChatsError(), Msg::cannotCreateChats(), errorText, wizard)
{
}

} // namespace user_creation_wizard_impl
