/*
 * Expands the text table into the definitions of Msg's functions.
 */
#include "impl/Msg.h"

#include "internationalization/Tr.h"

namespace attachment_widget_impl {

OMBRIX_ATTACHMENT_WIDGET_TEXTS(OMBRIX_TR_MSG_TEXT)

} // namespace attachment_widget_impl
