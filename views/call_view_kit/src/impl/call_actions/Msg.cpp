/*
 * Expands the header's text table, so a new row needs no change here.
 */
#include "impl/call_actions/Msg.h"

#include "internationalization/Tr.h"

namespace call_view_kit_impl {

OMBRIX_CALL_ACTIONS_TEXTS(OMBRIX_TR_MSG_TEXT)

} // namespace call_view_kit_impl
