/*
 * Expands the text table into the functions that Msg declares.
 */
#include "impl/Msg.h"

#include "internationalization/Tr.h"

namespace window_services_impl {

OMBRIX_WINDOW_SERVICES_TEXTS(OMBRIX_TR_MSG_TEXT)

} // namespace window_services_impl
