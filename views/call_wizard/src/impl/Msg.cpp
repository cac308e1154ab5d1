/*
 * Applies the translation macro to each row of the text table declared in the header.
 */
#include "impl/Msg.h"

#include "internationalization/Tr.h"

namespace call_wizard_impl {

OMBRIX_CALL_WIZARD_TEXTS(OMBRIX_TR_MSG_TEXT)

} // namespace call_wizard_impl
