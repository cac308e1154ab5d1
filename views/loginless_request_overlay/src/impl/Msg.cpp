/*
 * Defines the text function of the request overlay from a table.
 */
#include "impl/Msg.h"

#include "internationalization/Tr.h"

namespace loginless_request_overlay_impl {

OMBRIX_LOGINLESS_REQUEST_OVERLAY_TEXTS(OMBRIX_TR_MSG_TEXT)

} // namespace loginless_request_overlay_impl
