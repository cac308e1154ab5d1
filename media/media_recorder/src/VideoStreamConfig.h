#pragma once

#include "PixelFormat.h"
#include "Rational.h"
#include "StreamConfig.h"

#include <QSize>

namespace media_recorder {

// A video stream: the encoder's pixel format (other frames are converted), frame size and
// rate, bitrate in kbit/s and the frames from one key frame to the next.
class VideoStreamConfig : public StreamConfig
{
public:
    VideoStreamConfig(int codecId, PixelFormat pixelFormat, const QSize &frameSize, const Rational &frameRate,
                      int bitrate, int gopSize);

    StreamConfig *clone() const override;
    // A codec, a pixel format, a non-empty size, at least 1/1 frame per second and a
    // positive bitrate; the GOP size takes no part.
    bool isValid() const override;

    PixelFormat pixelFormat() const { return m_pixelFormat; }
    QSize frameSize() const { return m_frameSize; }
    Rational frameRate() const { return m_frameRate; }
    int bitrate() const { return m_bitrate; }
    int gopSize() const { return m_gopSize; }

private:
    PixelFormat m_pixelFormat;
    QSize m_frameSize;
    Rational m_frameRate;
    int m_bitrate;
    int m_gopSize;
};

} // namespace media_recorder
