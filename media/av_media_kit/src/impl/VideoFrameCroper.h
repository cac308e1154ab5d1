#pragma once

#include "impl/VideoFramePlanes.h"

#include <QRect>

namespace av_media_kit_entities_impl {

// Takes the source planes and format and returns fresh planes, with their format
// through `outFormat`; invalid planes on failure.
// Copies a region (already aligned to even coordinates and inside the picture).
class VideoFrameCroper
{
public:
    static VideoFramePlanes crop(const VideoFramePlanes &planes, av_media_kit::VideoFrameFormat format,
                                 av_media_kit::VideoFrameFormat *outFormat, const QRect &region);
};

} // namespace av_media_kit_entities_impl
