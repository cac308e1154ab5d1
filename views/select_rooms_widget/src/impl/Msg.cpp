/*
 * Defines the picker's text functions from the shared macro table.
 */
#include "impl/Msg.h"

#include "internationalization/Tr.h"

namespace select_rooms_widget_impl {

OMBRIX_SELECT_ROOMS_WIDGET_TEXTS(OMBRIX_TR_MSG_TEXT)

} // namespace select_rooms_widget_impl
