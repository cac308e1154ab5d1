/*
 * Expands the shared text table with OMBRIX_TR_MSG_TEXT, row by row.
 */
#include "impl/Msg.h"

#include "internationalization/Tr.h"

namespace screen_sharing_gui_impl {

OMBRIX_SCREEN_SHARING_GUI_TEXTS(OMBRIX_TR_MSG_TEXT)

} // namespace screen_sharing_gui_impl
