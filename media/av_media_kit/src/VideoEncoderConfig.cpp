/*
 * Normalizes encoder settings and estimates a bitrate where none is given. The shorter
 * constructors fill their gaps from defaultConfig() and delegate to the full one, which corrects
 * values as it stores them.
 */
#include "VideoEncoderConfig.h"

#include <cmath>

namespace av_media_kit {

// m_frameSize is declared before m_averageBitrate, so the estimate already sees the corrected
// size; swapping the members would break that.
VideoEncoderConfig::VideoEncoderConfig(int frameRate, const QSize &frameSize,
                                       VideoFrameFormat::PixelFormat pixelFormat, long bitrate, int maxBFrames,
                                       int gopSize)
    : m_isNull(false), m_frameRate(frameRate > 0 ? frameRate : 1),
      m_frameSize(frameSize.width() > 0 ? frameSize.width() : 1, frameSize.height() > 0 ? frameSize.height() : 1),
      m_pixelFormat(pixelFormat),
      m_averageBitrate(bitrate > 0 ? bitrate : averageBitRateHint(CodecType::H264, frameRate, m_frameSize, Medium)),
      m_maxBFrames(maxBFrames < 0 ? 0 : maxBFrames), m_gopSize(gopSize < 0 ? 0 : gopSize)
{
}

VideoEncoderConfig::VideoEncoderConfig(int frameRate, const QSize &frameSize)
    : VideoEncoderConfig(frameRate, frameSize, defaultConfig().pixelFormat())
{
}

// The default bitrate is positive, so the estimate is not used here: the result is 625 whatever
// the frame size.
VideoEncoderConfig::VideoEncoderConfig(int frameRate, const QSize &frameSize, VideoFrameFormat::PixelFormat pixelFormat)
    : VideoEncoderConfig(frameRate, frameSize, pixelFormat, long(defaultConfig().averageBitrate()),
                         defaultConfig().maxBFrames(), defaultConfig().gopSize())
{
}

VideoEncoderConfig VideoEncoderConfig::defaultConfig()
{
    // Must use the full constructor; the shorter ones call defaultConfig() and would re-enter this
    // initialization.
    static const VideoEncoderConfig config(30, QSize(1280, 720), VideoFrameFormat::Invalid, 625, 0, 0);
    return config;
}

qint64 VideoEncoderConfig::averageBitRateHint(CodecType codecType, int frameRate, const QSize &frameSize,
                                              ContentMotionHint hint)
{
    double codecFactor = 1.0;
    switch (codecType) {
    case CodecType::H265: codecFactor = 0.9; break;
    case CodecType::VP9: codecFactor = 0.85; break;
    case CodecType::AV1: codecFactor = 0.75; break;
    default: break;
    }
    // An Undefined hint keeps 1.0 and so gives less than Low.
    double motionFactor = 1.0;
    switch (hint) {
    case Low: motionFactor = 1.5; break;
    case Medium: motionFactor = 2.0; break;
    case High: motionFactor = 4.0; break;
    default: break;
    }
    // The cast makes the whole product floating point, so large sizes cannot overflow an int.
    const double pixelRate = double(frameSize.width()) * frameSize.height() * frameRate * 0.07;
    // For 1280x720 at 30 fps pixelRate is 1935360; medium motion doubles it and the divisions
    // leave 472.5, so H.264 gets 472 and H.265 gets 425.
    return qint64(std::trunc(motionFactor * pixelRate / 1024.0 / 8.0 * codecFactor));
}

} // namespace av_media_kit
