/*
 * Applies one macro to the list of the wizard's texts.
 */
#include "impl/Msg.h"

#include "internationalization/Tr.h"

namespace user_self_registration_wizard_impl {

OMBRIX_USER_SELF_REGISTRATION_WIZARD_TEXTS(OMBRIX_TR_MSG_TEXT)

} // namespace user_self_registration_wizard_impl
