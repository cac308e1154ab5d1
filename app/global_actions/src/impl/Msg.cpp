/*
 * Expands the text list of the global actions with the translation macro.
 */
#include "impl/Msg.h"

#include "internationalization/Tr.h"

namespace global_actions_impl {

OMBRIX_GLOBAL_ACTIONS_TEXTS(OMBRIX_TR_MSG_TEXT)

} // namespace global_actions_impl
