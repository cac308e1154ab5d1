#pragma once

#include "Transform.h"
#include "VideoFrame.h"
#include "impl/CameraFrameFormat.h"

namespace web_cam_kit_impl {

// One frame read from a camera.
class CameraFrame
{
public:
    CameraFrame() = default;
    CameraFrame(const av_media_kit::VideoFrameDataPtr &videoFrameData, qint64 timestamp);

    bool isValid() const { return !m_videoFrame.m_isNull; }

    // Copies (or decodes) the planes; null for odd dimensions, an invalid format or
    // bytes the frame data cannot take. A bytes-per-line of 0 is the natural stride.
    static CameraFrame createFrom(const CameraFrameFormat &format, const av_media_kit::Transform &transform,
                                  qint64 timestamp, int planeCount, uchar **planes, const int *planeSizes,
                                  const int *bytesPerLine);
    static CameraFrame createFrom(const CameraFrameFormat &format, const av_media_kit::Transform &transform,
                                  int planeCount, uchar **planes, const int *planeSizes, const int *bytesPerLine);
    static CameraFrame createFrom(const CameraFrameFormat &format, int planeCount, uchar **planes,
                                  const int *planeSizes, const int *bytesPerLine);

    av_media_kit::VideoFrame m_videoFrame;
};

} // namespace web_cam_kit_impl
