/*
 * Defines the Msg functions from the rows of the text table.
 */
#include "impl/Msg.h"

#include "internationalization/Tr.h"

namespace screen_capture_impl {

OMBRIX_SCREEN_CAPTURE_TEXTS(OMBRIX_TR_MSG_TEXT)

} // namespace screen_capture_impl
