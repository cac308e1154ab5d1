/*
 * Expands the text table once more, this time through OMBRIX_TR_MSG_TEXT.
 */
#include "impl/Msg.h"

#include "internationalization/Tr.h"

namespace spell_checker_impl {

OMBRIX_SPELL_CHECKER_TEXTS(OMBRIX_TR_MSG_TEXT)

} // namespace spell_checker_impl
