/*
 * Defines the functions that Msg declares, from the same table.
 */
#include "impl/Msg.h"

#include "internationalization/Tr.h"

namespace media_device_view_kit_impl {

OMBRIX_MEDIA_DEVICE_VIEW_KIT_TEXTS(OMBRIX_TR_MSG_TEXT)

} // namespace media_device_view_kit_impl
