/*
 * Expands the text table into the bodies of the Msg functions.
 */
#include "impl/Msg.h"

#include "internationalization/Tr.h"

namespace request_watcher_overlay_impl {

OMBRIX_REQUEST_WATCHER_OVERLAY_TEXTS(OMBRIX_TR_MSG_TEXT)

} // namespace request_watcher_overlay_impl
