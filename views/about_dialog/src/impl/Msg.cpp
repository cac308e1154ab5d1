/*
 * Defines the about dialog's text functions from the shared table.
 */
#include "impl/Msg.h"

#include "internationalization/Tr.h"

namespace about_dialog_impl {

OMBRIX_ABOUT_DIALOG_TEXTS(OMBRIX_TR_MSG_TEXT)

} // namespace about_dialog_impl
