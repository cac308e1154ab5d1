/*
 * Defines the Msg functions by expanding the text table with OMBRIX_TR_MSG_TEXT.
 */
#include "impl/Msg.h"

#include "internationalization/Tr.h"

namespace meeting_recorder_impl {

OMBRIX_MEETING_RECORDER_TEXTS(OMBRIX_TR_MSG_TEXT)

} // namespace meeting_recorder_impl
