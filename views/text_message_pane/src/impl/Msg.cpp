/*
 * Applies the translation macro to each row of the text table.
 */
#include "impl/Msg.h"

#include "internationalization/Tr.h"

namespace text_message_pane_impl {

OMBRIX_TEXT_MESSAGE_PANE_TEXTS(OMBRIX_TR_MSG_TEXT)

} // namespace text_message_pane_impl
