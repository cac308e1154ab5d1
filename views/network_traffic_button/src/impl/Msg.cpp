/*
 * Defines the text functions by expanding the shared table once.
 */
#include "impl/Msg.h"

#include "internationalization/Tr.h"

namespace network_traffic_button_impl {

OMBRIX_NETWORK_TRAFFIC_BUTTON_TEXTS(OMBRIX_TR_MSG_TEXT)

} // namespace network_traffic_button_impl
