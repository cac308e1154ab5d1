#include "impl/Msg.h"

#include "internationalization/Tr.h"

// The table has no Vietnamese column: that display language shows the English texts.
#define OMBRIX_SERVER_HEALTH_VIEW_KIT_TEXT(name, en, de, es, fr, hu, ro, ru, tr, uk, zh) \
    OMBRIX_TR_MSG_TEXT(name, en, de, es, fr, hu, ro, ru, tr, uk, nullptr, zh)

namespace server_health_view_kit_impl {

OMBRIX_SERVER_HEALTH_VIEW_KIT_TEXTS(OMBRIX_SERVER_HEALTH_VIEW_KIT_TEXT)

} // namespace server_health_view_kit_impl
