/*
 * Runs a caller's RGB32 operation on a picture of another pixel format by converting it, applying
 * the operation to a second buffer and converting the result back.
 */
#pragma once

#include "impl/VideoFramePixelFormatConverter.h"

namespace av_media_kit_entities_impl {

// Packed 4:2:2 pictures are turned through RGB32 and back.
template <typename Operation>
inline VideoFramePlanes throughRgb32(const VideoFramePlanes &planes, const av_media_kit::VideoFrameFormat &format,
                                     const QSize &resultSize, Operation operation)
{
    VideoFramePlanes rgb =
        VideoFramePixelFormatConverter::toPixelFormat(planes, format, av_media_kit::VideoFrameFormat::RGB32);
    // The result size may differ from the source size, as after a quarter turn, and the conversion
    // back takes its resolution from here.
    const av_media_kit::VideoFrameFormat turnedFormat(av_media_kit::VideoFrameFormat::RGB32, resultSize);
    VideoFramePlanes turned = VideoFramePlanes::createFrom(turnedFormat);
    if (!rgb.isValid() || !turned.isValid() || operation(rgb, turned) != 0)
        return VideoFramePlanes();
    return VideoFramePixelFormatConverter::toPixelFormat(turned, turnedFormat, format.m_pixelFormat);
}

} // namespace av_media_kit_entities_impl
