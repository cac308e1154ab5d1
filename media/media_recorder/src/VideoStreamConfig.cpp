/*
 * Holds the settings of a video stream; they are stored unchecked and judged only when isValid()
 * is called. clone() copies the whole object as its own type, so a dynamic_cast on the copy still
 * finds a video configuration.
 */
#include "VideoStreamConfig.h"

namespace media_recorder {

VideoStreamConfig::VideoStreamConfig(int codecId, PixelFormat pixelFormat, const QSize &frameSize,
                                     const Rational &frameRate, int bitrate, int gopSize)
    : StreamConfig(codecId)
    , m_pixelFormat(pixelFormat)
    , m_frameSize(frameSize)
    , m_frameRate(frameRate)
    , m_bitrate(bitrate)
    , m_gopSize(gopSize)
{
}

StreamConfig *VideoStreamConfig::clone() const
{
    return new VideoStreamConfig(*this);
}

bool VideoStreamConfig::isValid() const
{
    return codecId() != 0 && m_pixelFormat != PixelFormat::Format_None && m_frameSize.width() > 0
        && m_frameSize.height() > 0 && m_frameRate >= Rational(1, 1) && m_bitrate > 0;
}

} // namespace media_recorder
