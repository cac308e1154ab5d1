/*
 * Defines the Msg functions by running the text table through OMBRIX_TR_MSG_TEXT.
 */
#include "impl/Msg.h"

#include "internationalization/Tr.h"

namespace text_message_editor_view_impl {

OMBRIX_TEXT_MESSAGE_EDITOR_VIEW_TEXTS(OMBRIX_TR_MSG_TEXT)

} // namespace text_message_editor_view_impl
