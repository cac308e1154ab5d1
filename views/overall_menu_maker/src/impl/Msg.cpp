/*
 * Defines the Msg functions from the same table that declares them.
 */
#include "impl/Msg.h"

#include "internationalization/Tr.h"

namespace overall_menu_maker_impl {

OMBRIX_OVERALL_MENU_MAKER_TEXTS(OMBRIX_TR_MSG_TEXT)

} // namespace overall_menu_maker_impl
