#pragma once

#include "Transform.h"
#include "impl/VideoFramePlanes.h"

namespace av_media_kit_entities_impl {

// Takes the source planes and format and returns fresh planes, with their format
// through `outFormat`; invalid planes on failure.
// Clockwise rotation; NV12 and NV21 become YUV420P, other formats are kept.
class VideoFrameRotator
{
public:
    static VideoFramePlanes rotate(const VideoFramePlanes &planes, av_media_kit::VideoFrameFormat format,
                                   av_media_kit::VideoFrameFormat *outFormat,
                                   av_media_kit::Transform::RotateAngle angle);
};

} // namespace av_media_kit_entities_impl
