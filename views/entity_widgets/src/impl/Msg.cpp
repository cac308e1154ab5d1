/*
 * Expands the text table into the definitions of Msg's functions.
 */
#include "impl/Msg.h"

#include "internationalization/Tr.h"

namespace entity_widgets_impl {

OMBRIX_ENTITY_WIDGETS_TEXTS(OMBRIX_TR_MSG_TEXT)

} // namespace entity_widgets_impl
