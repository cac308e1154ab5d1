/*
 * Expands the module's text list with the translation macro inside its namespace.
 */
#include "impl/Msg.h"

#include "internationalization/Tr.h"

namespace screen_sharer_impl {

OMBRIX_SCREEN_SHARER_TEXTS(OMBRIX_TR_MSG_TEXT)

} // namespace screen_sharer_impl
