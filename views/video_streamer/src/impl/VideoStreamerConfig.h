#pragma once

#include "application_config/TypedConfigSection.h"
#include "video_frame/VideoCodingFormat.h"

#include <QSize>

namespace video_streamer_impl {

// The per-profile section "VideoStreamer": which streamer, and the codec, frame rate
// and frame size of the default one. Stored values are kept as read; the accessors
// hold them in range (1..60 frames per second, size numbers 1..30).
class VideoStreamerConfig : public TypedConfigSection<VideoStreamerConfig>
{
public:
    static const QString ClassName;

    VideoStreamerConfig();

    Opts toOpts() const override;
    void fromOpts(const Opts &opts) override;

    bool operator==(const VideoStreamerConfig &other) const;
    bool operator!=(const VideoStreamerConfig &other) const { return !(*this == other); }

    bool isUseNewVideoStreamer() const { return m_isUseNewVideoStreamer; }
    void setUseNewVideoStreamer(bool value) { m_isUseNewVideoStreamer = value; }
    VideoCodingFormat videoCodingFormat() const { return m_videoCodingFormat; }
    void setVideoCodingFormat(VideoCodingFormat format) { m_videoCodingFormat = format; }
    qint32 videoFramesPerSecond() const;
    void setVideoFramesPerSecond(qint32 value);
    qint32 videoFrameSizeNumber() const;
    void setVideoFrameSizeNumber(qint32 value);
    QSize videoFrameSize() const { return videoFrameSizeNumberToSize(m_videoFrameSizeNumber); }

    // 30 x n by 20 x n pixels, n held within 1..30.
    static QSize videoFrameSizeNumberToSize(qint32 number);

    bool m_isUseNewVideoStreamer;
    VideoCodingFormat m_videoCodingFormat;
    qint32 m_videoFramesPerSecond;
    qint32 m_videoFrameSizeNumber;

private:
    static const auto &fields();
};

} // namespace video_streamer_impl
