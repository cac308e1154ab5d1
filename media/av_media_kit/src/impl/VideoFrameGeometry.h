#pragma once

#include "Transform.h"
#include "impl/VideoFramePlanes.h"

#include <QRect>

namespace av_media_kit_entities_impl {

// Each operation takes the source planes and format and returns fresh planes, with
// their format through `outFormat`; invalid planes on failure.

// Left-to-right mirroring; keeps the pixel format.
class VideoFrameMirrorer
{
public:
    static VideoFramePlanes mirror(const VideoFramePlanes &planes, av_media_kit::VideoFrameFormat format,
                                   av_media_kit::VideoFrameFormat *outFormat);
};

// Clockwise rotation; NV12 and NV21 become YUV420P, other formats are kept.
class VideoFrameRotator
{
public:
    static VideoFramePlanes rotate(const VideoFramePlanes &planes, av_media_kit::VideoFrameFormat format,
                                   av_media_kit::VideoFrameFormat *outFormat,
                                   av_media_kit::Transform::RotateAngle angle);
};

// Copies a region (already aligned to even coordinates and inside the picture).
class VideoFrameCroper
{
public:
    static VideoFramePlanes crop(const VideoFramePlanes &planes, av_media_kit::VideoFrameFormat format,
                                 av_media_kit::VideoFrameFormat *outFormat, const QRect &region);
};

// Box-filter scaling of RGB32, NV12, NV21 and YUV420P.
class VideoFrameResizer
{
public:
    static VideoFramePlanes resize(const VideoFramePlanes &planes, av_media_kit::VideoFrameFormat format,
                                   av_media_kit::VideoFrameFormat *outFormat, const QSize &size);
};

} // namespace av_media_kit_entities_impl
