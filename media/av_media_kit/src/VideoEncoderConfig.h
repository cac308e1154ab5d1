#pragma once

#include "CodecType.h"
#include "VideoFrameFormat.h"

#include <QSize>

namespace av_media_kit {

// What a video encoder is asked for. The default-constructed configuration is null.
class VideoEncoderConfig
{
public:
    enum ContentMotionHint : int {
        Undefined = 0,
        Low = 1,
        Medium = 2,
        High = 3,
    };

    VideoEncoderConfig() = default;
    // Non-positive rate or dimensions become 1; a non-positive bitrate becomes the
    // estimate for H.264 of medium motion; negative B-frames and GOP become 0.
    VideoEncoderConfig(int frameRate, const QSize &frameSize, VideoFrameFormat::PixelFormat pixelFormat, long bitrate,
                       int maxBFrames, int gopSize);
    VideoEncoderConfig(int frameRate, const QSize &frameSize);
    VideoEncoderConfig(int frameRate, const QSize &frameSize, VideoFrameFormat::PixelFormat pixelFormat);

    static VideoEncoderConfig defaultConfig();
    // Kilobytes per second: 7 % of the raw pixel rate, weighted by codec and motion.
    static qint64 averageBitRateHint(CodecType codecType, int frameRate, const QSize &frameSize,
                                     ContentMotionHint hint);

    bool isNull() const { return m_isNull; }
    int frameRate() const { return m_frameRate; }
    const QSize &frameSize() const { return m_frameSize; }
    VideoFrameFormat::PixelFormat pixelFormat() const { return m_pixelFormat; }
    // Kilobytes per second.
    qint64 averageBitrate() const { return m_averageBitrate; }
    int maxBFrames() const { return m_maxBFrames; }
    // Frames between key frames; 0 means no fixed distance.
    int gopSize() const { return m_gopSize; }

    bool operator==(const VideoEncoderConfig &other) const = default;

private:
    bool m_isNull = true;
    int m_frameRate = 0;
    QSize m_frameSize = QSize(-1, -1);
    VideoFrameFormat::PixelFormat m_pixelFormat = VideoFrameFormat::Invalid;
    qint64 m_averageBitrate = 0;
    int m_maxBFrames = 0;
    int m_gopSize = 0;
};

} // namespace av_media_kit
