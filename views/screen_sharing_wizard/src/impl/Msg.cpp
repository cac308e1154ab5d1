/*
 * Expands the wizard's text table into the definitions of Msg's functions.
 */
#include "impl/Msg.h"

#include "internationalization/Tr.h"

namespace screen_sharing_wizard_impl {

OMBRIX_SCREEN_SHARING_WIZARD_TEXTS(OMBRIX_TR_MSG_TEXT)

} // namespace screen_sharing_wizard_impl
