/*
 * Expands the table in Msg.h to define the text functions.
 */
#include "impl/Msg.h"

#include "internationalization/Tr.h"

namespace profile_manager_impl {

OMBRIX_PROFILE_MANAGER_TEXTS(OMBRIX_TR_MSG_TEXT)

} // namespace profile_manager_impl
