/*
 * Expands the text table into the definitions of Msg's functions.
 */
#include "impl/Msg.h"

#include "internationalization/Tr.h"

namespace options_widget_impl {

OMBRIX_OPTIONS_WIDGET_TEXTS(OMBRIX_TR_MSG_TEXT)

} // namespace options_widget_impl
