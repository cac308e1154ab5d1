#pragma once

#include "FrameRate.h"
#include "VideoFrameFormat.h"

#include <QDebug>
#include <QMetaType>

namespace web_cam_kit_impl {

// A native format of a camera: pixel format, frame size and frame rate.
class CameraFrameFormat
{
public:
    CameraFrameFormat() = default;
    CameraFrameFormat(const av_media_kit::VideoFrameFormat &videoFrameFormat, const av_media_kit::FrameRate &frameRate);

    // Width divided by height; 0 for a null format or a negative dimension.
    double aspectRatio() const;

    bool operator==(const CameraFrameFormat &other) const;
    bool operator!=(const CameraFrameFormat &other) const { return !(*this == other); }

    bool m_isNull = true;
    av_media_kit::VideoFrameFormat m_videoFrameFormat;
    av_media_kit::FrameRate m_frameRate;
};

QDebug operator<<(QDebug debug, const CameraFrameFormat &format);

} // namespace web_cam_kit_impl

Q_DECLARE_METATYPE(web_cam_kit_impl::CameraFrameFormat)
