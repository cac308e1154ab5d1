/*
 * Turns the text table of Msg.h into the definitions of Msg's functions.
 */
#include "impl/Msg.h"

#include "internationalization/Tr.h"

namespace task_board_view_impl {

OMBRIX_TASK_BOARD_VIEW_TEXTS(OMBRIX_TR_MSG_TEXT)

} // namespace task_board_view_impl
