/*
 * Defines the text functions of the login fields from a table.
 */
#include "impl/Msg.h"

#include "internationalization/Tr.h"

namespace login_fields_impl {

OMBRIX_LOGIN_FIELDS_TEXTS(OMBRIX_TR_MSG_TEXT)

} // namespace login_fields_impl
