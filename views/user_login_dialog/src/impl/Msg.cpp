/*
 * Defines the Msg functions by expanding the table from Msg.h.
 */
#include "impl/Msg.h"

#include "internationalization/Tr.h"

namespace user_login_dialog_impl {

OMBRIX_USER_LOGIN_DIALOG_TEXTS(OMBRIX_TR_MSG_TEXT)

} // namespace user_login_dialog_impl
