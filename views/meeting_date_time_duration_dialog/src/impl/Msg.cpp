/*
 * Defines the dialog's text functions from the header's translation table.
 */
#include "impl/Msg.h"

#include "internationalization/Tr.h"

namespace meeting_date_time_duration_dialog_impl {

OMBRIX_MEETING_DIALOG_TEXTS(OMBRIX_TR_MSG_TEXT)

} // namespace meeting_date_time_duration_dialog_impl
