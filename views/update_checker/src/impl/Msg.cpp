/*
 * Defines the functions that impl/Msg.h declares, from the same table.
 */
#include "impl/Msg.h"

#include "internationalization/Tr.h"

namespace update_checker_impl {

OMBRIX_UPDATE_CHECKER_TEXTS(OMBRIX_TR_MSG_TEXT)

} // namespace update_checker_impl
