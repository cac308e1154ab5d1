/*
 * Generates the definitions of the Msg functions from the text table.
 */
#include "impl/Msg.h"

#include "internationalization/Tr.h"

namespace search_view_kit_impl {

OMBRIX_SEARCH_VIEW_KIT_TEXTS(OMBRIX_TR_MSG_TEXT)

} // namespace search_view_kit_impl
