/*
 * Expands the text table with OMBRIX_TR_MSG_TEXT, one use per row.
 */
#include "impl/Msg.h"

#include "internationalization/Tr.h"

namespace emoticons_impl {

OMBRIX_EMOTICONS_TEXTS(OMBRIX_TR_MSG_TEXT)

} // namespace emoticons_impl
