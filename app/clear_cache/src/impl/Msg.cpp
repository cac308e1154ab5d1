/*
 * Applies OMBRIX_TR_MSG_TEXT to each row of the cache-clearing text table.
 */
#include "impl/Msg.h"

#include "internationalization/Tr.h"

namespace clear_cache_impl {

OMBRIX_CLEAR_CACHE_TEXTS(OMBRIX_TR_MSG_TEXT)

} // namespace clear_cache_impl
