/*
 * Defines the functions of Msg by expanding the shared text table.
 */
#include "impl/Msg.h"

#include "internationalization/Tr.h"

namespace intercom_view_kit_impl {

OMBRIX_INTERCOM_VIEW_KIT_TEXTS(OMBRIX_TR_MSG_TEXT)

} // namespace intercom_view_kit_impl
