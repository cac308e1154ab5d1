/*
 * Generates the bodies of the functions that Msg declares, row by row.
 */
#include "impl/Msg.h"

#include "internationalization/Tr.h"

namespace credential_fields_impl {

OMBRIX_CREDENTIAL_FIELDS_TEXTS(OMBRIX_TR_MSG_TEXT)

} // namespace credential_fields_impl
