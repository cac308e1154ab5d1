/*
 * Turns the rows of the text table into the definitions of the functions that Msg declares.
 */
#include "impl/Msg.h"

#include "internationalization/Tr.h"

namespace palette_settings_impl {

OMBRIX_PALETTE_SETTINGS_TEXTS(OMBRIX_TR_MSG_TEXT)

} // namespace palette_settings_impl
