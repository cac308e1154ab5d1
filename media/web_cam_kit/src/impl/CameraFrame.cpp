/*
 * Turns raw planes from a camera into a video frame. The shorter createFrom overloads fill in a
 * default transform and the current time and end in the longest one, which does the checks and
 * builds the frame data. A refusal at any step yields a default-constructed, invalid frame, so
 * callers test isValid() rather than catch an error.
 */
#include "impl/CameraFrame.h"

#include "VideoFrameData.h"

#include <QDateTime>

namespace web_cam_kit_impl {

CameraFrame::CameraFrame(const av_media_kit::VideoFrameDataPtr &videoFrameData, qint64 timestamp)
    : m_videoFrame(videoFrameData, timestamp, false)
{
}

CameraFrame CameraFrame::createFrom(const CameraFrameFormat &format, const av_media_kit::Transform &transform,
                                    qint64 timestamp, int planeCount, uchar **planes, const int *planeSizes,
                                    const int *bytesPerLine)
{
    const QSize size = format.m_videoFrameFormat.m_resolution;
    // Both dimensions must be even, whatever the pixel format: 640 x 480 passes, 641 x 480 is
    // refused.
    if (size.width() % 2 != 0 || size.height() % 2 != 0)
        return CameraFrame();
    // Only pixel format and size are carried over; the rest of the frame format comes from this
    // constructor.
    const av_media_kit::VideoFrameFormat videoFrameFormat(format.m_videoFrameFormat.m_pixelFormat, size);
    if (!videoFrameFormat.isValid())
        return CameraFrame();
    const av_media_kit::VideoFrameDataPtr data = av_media_kit::VideoFrameData::createFrom(
        videoFrameFormat, transform, planeCount, planes, planeSizes, bytesPerLine);
    if (!data)
        return CameraFrame();
    return CameraFrame(data, timestamp);
}

CameraFrame CameraFrame::createFrom(const CameraFrameFormat &format, const av_media_kit::Transform &transform,
                                    int planeCount, uchar **planes, const int *planeSizes, const int *bytesPerLine)
{
    // The timestamp is the wall clock in milliseconds at the time of this call, not a time
    // reported by the device.
    return createFrom(format, transform, QDateTime::currentMSecsSinceEpoch(), planeCount, planes, planeSizes,
                      bytesPerLine);
}

CameraFrame CameraFrame::createFrom(const CameraFrameFormat &format, int planeCount, uchar **planes,
                                    const int *planeSizes, const int *bytesPerLine)
{
    return createFrom(format, av_media_kit::Transform(), planeCount, planes, planeSizes, bytesPerLine);
}

} // namespace web_cam_kit_impl
