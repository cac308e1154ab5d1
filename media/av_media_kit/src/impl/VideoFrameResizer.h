#pragma once

#include "impl/VideoFramePlanes.h"

namespace av_media_kit_entities_impl {

// Takes the source planes and format and returns fresh planes, with their format
// through `outFormat`; invalid planes on failure.
// Box-filter scaling of RGB32, NV12, NV21 and YUV420P.
class VideoFrameResizer
{
public:
    static VideoFramePlanes resize(const VideoFramePlanes &planes, av_media_kit::VideoFrameFormat format,
                                   av_media_kit::VideoFrameFormat *outFormat, const QSize &size);
};

} // namespace av_media_kit_entities_impl
