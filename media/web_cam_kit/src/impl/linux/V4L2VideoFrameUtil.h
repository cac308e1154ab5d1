#pragma once

#include "VideoFrameFormat.h"
#include "impl/CameraFrameFormat.h"

#include <QList>

namespace web_cam_kit_impl {

// Pixel format mapping and format queries of a Video4Linux2 device.
class V4L2VideoFrameUtil
{
public:
    static av_media_kit::VideoFrameFormat::PixelFormat v4l2ToVideoPixelFormat(quint32 code);
    static quint32 videoTov4l2PixelFormat(av_media_kit::VideoFrameFormat::PixelFormat pixelFormat);
    // The device's current format, or a null one.
    static CameraFrameFormat cameraFrameFormat(qintptr fd);
    // Every discrete size and interval of every known pixel format, in the device's order.
    static QList<CameraFrameFormat> nativeFrameFormats(qintptr fd);
};

} // namespace web_cam_kit_impl
