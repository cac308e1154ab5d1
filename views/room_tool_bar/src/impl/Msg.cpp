/*
 * Expands the text table into the definitions of Msg's functions.
 */
#include "impl/Msg.h"

#include "internationalization/Tr.h"

namespace room_tool_bar_impl {

OMBRIX_ROOM_TOOL_BAR_TEXTS(OMBRIX_TR_MSG_TEXT)

} // namespace room_tool_bar_impl
