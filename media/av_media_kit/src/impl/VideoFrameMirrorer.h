#pragma once

#include "impl/VideoFramePlanes.h"

namespace av_media_kit_entities_impl {

// Takes the source planes and format and returns fresh planes, with their format
// through `outFormat`; invalid planes on failure.
// Left-to-right mirroring; keeps the pixel format.
class VideoFrameMirrorer
{
public:
    static VideoFramePlanes mirror(const VideoFramePlanes &planes, av_media_kit::VideoFrameFormat format,
                                   av_media_kit::VideoFrameFormat *outFormat);
};

} // namespace av_media_kit_entities_impl
