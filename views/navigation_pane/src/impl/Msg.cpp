/*
 * Applies OMBRIX_TR_MSG_TEXT to every row of the table in Msg.h.
 */
#include "impl/Msg.h"

#include "internationalization/Tr.h"

namespace navigation_pane_impl {

OMBRIX_NAVIGATION_PANE_TEXTS(OMBRIX_TR_MSG_TEXT)

} // namespace navigation_pane_impl
