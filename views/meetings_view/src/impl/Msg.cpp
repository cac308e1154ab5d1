/*
 * Applies OMBRIX_TR_MSG_TEXT to the rows of the view's text table.
 */
#include "impl/Msg.h"

#include "internationalization/Tr.h"

namespace meetings_view_impl {

OMBRIX_MEETINGS_VIEW_TEXTS(OMBRIX_TR_MSG_TEXT)

} // namespace meetings_view_impl
