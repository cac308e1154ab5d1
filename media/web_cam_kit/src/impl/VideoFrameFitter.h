#pragma once

#include "VideoFrame.h"

#include <QSize>

namespace web_cam_kit_impl {

// Crops a frame to the wanted aspect ratio around its centre and scales it to the
// wanted size; a null frame when that fails.
class VideoFrameFitter
{
public:
    static av_media_kit::VideoFrame fitVideoFrameToResolution(const av_media_kit::VideoFrame &videoFrame,
                                                              const QSize &resolution);
};

} // namespace web_cam_kit_impl
