/*
 * Applies the row macro OMBRIX_TR_MSG_TEXT to each row of the text table.
 */
#include "impl/Msg.h"

#include "internationalization/Tr.h"

namespace text_message_view_kit_impl {

OMBRIX_TEXT_MESSAGE_VIEW_KIT_TEXTS(OMBRIX_TR_MSG_TEXT)

} // namespace text_message_view_kit_impl
