#pragma once

#include "impl/VideoFramePlanes.h"

namespace av_media_kit_entities_impl {

// Pixel format conversion between RGB32, UYVY, YUYV, NV12, NV21 and YUV420P with
// libyuv, at the source resolution.
class VideoFramePixelFormatConverter
{
public:
    static bool toPixelFormat(const VideoFramePlanes &planes, const av_media_kit::VideoFrameFormat &format,
                              av_media_kit::VideoFrameFormat::PixelFormat target, VideoFramePlanes *destination);
    static VideoFramePlanes toPixelFormat(const VideoFramePlanes &planes,
                                          const av_media_kit::VideoFrameFormat &format,
                                          av_media_kit::VideoFrameFormat::PixelFormat target);
};

} // namespace av_media_kit_entities_impl
