#pragma once

// The toolkit's packet holder; angle brackets so that this header does not find itself.
#include <AVPacketPtr.h>

#include "VideoPacket.h"

namespace av_media_kit_core_impl {

// The owned FFmpeg packet with its conversions to and from VideoPacket.
class AVPacketPtr : public ffmpeg_toolkit::AVPacketPtr
{
public:
    using ffmpeg_toolkit::AVPacketPtr::AVPacketPtr;

    // A holder without packet on failure.
    static AVPacketPtr createFrom(const av_media_kit::VideoPacket &videoPacket);
    // Adds the side data items of the list to the packet.
    static bool parse(const av_media_kit::VideoPacketExtraDataList &list, AVPacketPtr *packet);
    av_media_kit::VideoPacket toVideoPacket() const;
};

} // namespace av_media_kit_core_impl
