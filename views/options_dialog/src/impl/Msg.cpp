/*
 * Expands the dialog's list of texts with OMBRIX_TR_MSG_TEXT, inside this namespace.
 */
#include "impl/Msg.h"

#include "internationalization/Tr.h"

namespace options_dialog_impl {

OMBRIX_OPTIONS_DIALOG_TEXTS(OMBRIX_TR_MSG_TEXT)

} // namespace options_dialog_impl
