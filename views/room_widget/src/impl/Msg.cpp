/*
 * Expands the text table into the definitions of Msg's functions.
 */
#include "impl/Msg.h"

#include "internationalization/Tr.h"

namespace room_widget_impl {

OMBRIX_ROOM_WIDGET_TEXTS(OMBRIX_TR_MSG_TEXT)

} // namespace room_widget_impl
