#pragma once

#include "VideoFrameFormat.h"

#include <QImage>
#include <QMetaType>

#include <memory>
#include <vector>

namespace av_media_kit {

class VideoFrameData;
using VideoFrameDataPtr = std::shared_ptr<VideoFrameData>;

// One raw picture: a handle on shared, immutable frame data.
class VideoFrame
{
public:
    VideoFrame() = default;
    // Non-null even for an empty pointer.
    VideoFrame(const VideoFrameDataPtr &videoFrameData, qint64 timestamp, bool isKeyFrame);

    VideoFrameDataPtr videoFrameData() const { return m_videoFrameData; }
    VideoFrameFormat videoFrameFormat() const;
    QImage toImage() const;

    bool m_isNull = true;
    VideoFrameDataPtr m_videoFrameData;
    // Capture time in ms since the epoch for camera frames, the presentation
    // timestamp for decoded frames; -1 when unknown.
    qint64 m_timestamp = -1;
    bool m_isKeyFrame = false;
};

} // namespace av_media_kit

Q_DECLARE_METATYPE(av_media_kit::VideoFrame)
Q_DECLARE_METATYPE(std::vector<av_media_kit::VideoFrame>)
