#pragma once

#include "PixelFormat.h"
#include "Rational.h"

#include <QDebug>
#include <QMetaType>
#include <QSize>

namespace media_recorder {

// A pixel format with a frame size and a frame rate.
class VideoFormat
{
public:
    VideoFormat() = default;
    VideoFormat(PixelFormat pixelFormat, const QSize &frameSize, const Rational &frameRate);

    PixelFormat pixelFormat() const { return m_pixelFormat; }
    QSize frameSize() const { return m_frameSize; }
    Rational frameRate() const { return m_frameRate; }

    // A pixel format, a non-empty size and a frame rate of at least 1/1 with non-zero terms.
    bool isValid() const;
    int planesCount() const { return m_pixelFormat.planesCount(); }
    bool isPlanar() const { return planesCount() > 1; }

    // Every field as stored: 25/1 and 50/2 differ.
    bool operator==(const VideoFormat &other) const;
    bool operator!=(const VideoFormat &other) const { return !(*this == other); }

private:
    PixelFormat m_pixelFormat;
    QSize m_frameSize;
    Rational m_frameRate;
};

QDebug operator<<(QDebug debug, const VideoFormat &videoFormat);

} // namespace media_recorder

Q_DECLARE_METATYPE(media_recorder::VideoFormat)
