/*
 * Defines the function behind each row of the media player's text table.
 */
#include "impl/Msg.h"

#include "internationalization/Tr.h"

namespace media_player_impl {

OMBRIX_MEDIA_PLAYER_TEXTS(OMBRIX_TR_MSG_TEXT)

} // namespace media_player_impl
