/*
 * Bundles pixel format, frame size and frame rate, and judges and prints them together. The
 * constructor stores what it gets unchecked, so an unusable format can exist until isValid() is
 * asked.
 */
#include "VideoFormat.h"

namespace media_recorder {

VideoFormat::VideoFormat(PixelFormat pixelFormat, const QSize &frameSize, const Rational &frameRate)
    : m_pixelFormat(pixelFormat)
    , m_frameSize(frameSize)
    , m_frameRate(frameRate)
{
}

bool VideoFormat::isValid() const
{
    // The denominator needs its own test because the ordering ranks infinities: 1/0 against 1/1
    // gives the cross product 1, hence "not less". 24/25 gives 24 - 25 = -1 and fails the last
    // test.
    return m_pixelFormat != PixelFormat::Format_None && m_frameSize.width() > 0 && m_frameSize.height() > 0
        && m_frameRate.numerator() != 0 && m_frameRate.denominator() != 0 && m_frameRate >= Rational(1, 1);
}

bool VideoFormat::operator==(const VideoFormat &other) const
{
    return m_pixelFormat == other.m_pixelFormat && m_frameSize == other.m_frameSize && m_frameRate == other.m_frameRate;
}

QDebug operator<<(QDebug debug, const VideoFormat &videoFormat)
{
    // Restores the caller's spacing and quoting when the function returns.
    const QDebugStateSaver saver(debug);
    debug.nospace().noquote() << "VideoFormat{" << "isValid=" << (videoFormat.isValid() ? "true" : "false") << ", "
                              << "pixelFormat=" << videoFormat.pixelFormat().toString() << ", "
                              << "planesCount=" << videoFormat.planesCount() << ", "
                              << "frameSize=" << videoFormat.frameSize().width() << "x"
                              << videoFormat.frameSize().height() << ", "
                              << "frameRate=" << videoFormat.frameRate() << ", " << "}";
    return debug;
}

} // namespace media_recorder
