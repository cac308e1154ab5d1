#include "impl/Msg.h"

#include "internationalization/Tr.h"

namespace central_tab_widget_impl {

OMBRIX_CENTRAL_TAB_WIDGET_TEXTS(OMBRIX_TR_MSG_TEXT)

} // namespace central_tab_widget_impl
