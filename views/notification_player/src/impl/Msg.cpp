#include "impl/Msg.h"

#include "internationalization/Tr.h"

// The table has no Vietnamese column: that display language shows the English texts.
#define OMBRIX_NOTIFICATION_PLAYER_TEXT(name, en, de, es, fr, hu, ro, ru, tr, uk, zh) \
    OMBRIX_TR_MSG_TEXT(name, en, de, es, fr, hu, ro, ru, tr, uk, nullptr, zh)

namespace notification_player_impl {

OMBRIX_NOTIFICATION_PLAYER_TEXTS(OMBRIX_NOTIFICATION_PLAYER_TEXT)

} // namespace notification_player_impl
