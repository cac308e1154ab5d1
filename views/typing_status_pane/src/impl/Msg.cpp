/*
 * Defines the Msg functions by expanding the text table with OMBRIX_TR_MSG_TEXT.
 */
#include "impl/Msg.h"

#include "internationalization/Tr.h"

namespace typing_status_pane_impl {

OMBRIX_TYPING_STATUS_PANE_TEXTS(OMBRIX_TR_MSG_TEXT)

} // namespace typing_status_pane_impl
