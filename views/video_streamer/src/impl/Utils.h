#pragma once

#include "CodecType.h"
#include "video_frame/VideoCodingFormat.h"

namespace video_streamer_impl {

// Between the settings' coding format and the media kit's codec; anything unknown is
// H.264.
struct Utils
{
    static av_media_kit::CodecType toCodecType(VideoCodingFormat format);
    static VideoCodingFormat toVideoCodingFormat(av_media_kit::CodecType codecType);
};

} // namespace video_streamer_impl
