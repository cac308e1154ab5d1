/*
 * Forwards format and image queries to the shared frame data. Without data, which a non-null frame
 * may also lack, they return an invalid format and a null image.
 */
#include "VideoFrame.h"

#include "VideoFrameData.h"

namespace av_media_kit {

VideoFrame::VideoFrame(const VideoFrameDataPtr &videoFrameData, qint64 timestamp, bool isKeyFrame)
    : m_isNull(false), m_videoFrameData(videoFrameData), m_timestamp(timestamp), m_isKeyFrame(isKeyFrame)
{
}

VideoFrameFormat VideoFrame::videoFrameFormat() const
{
    return m_videoFrameData ? m_videoFrameData->videoFrameFormat() : VideoFrameFormat();
}

QImage VideoFrame::toImage() const
{
    return m_videoFrameData ? m_videoFrameData->toImage() : QImage();
}

} // namespace av_media_kit
