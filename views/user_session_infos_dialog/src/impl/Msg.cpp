/*
 * Turns the text table into the function definitions behind Msg.
 */
#include "impl/Msg.h"

#include "internationalization/Tr.h"

namespace user_session_infos_dialog_impl {

OMBRIX_USER_SESSIONS_TEXTS(OMBRIX_TR_MSG_TEXT)

} // namespace user_session_infos_dialog_impl
