/*
 * Defines the video streamer's message texts by expanding their list macro.
 */
#include "impl/Msg.h"

#include "internationalization/Tr.h"

namespace video_streamer_impl {

OMBRIX_VIDEO_STREAMER_TEXTS(OMBRIX_TR_MSG_TEXT)

} // namespace video_streamer_impl
