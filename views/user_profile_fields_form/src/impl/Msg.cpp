/*
 * Turns each row of the form's text table into a function definition.
 */
#include "impl/Msg.h"

#include "internationalization/Tr.h"

namespace user_profile_fields_form_impl {

OMBRIX_USER_PROFILE_FORM_TEXTS(OMBRIX_TR_MSG_TEXT)

} // namespace user_profile_fields_form_impl
