/*
 * Holds a camera format as a plain value that can be compared and logged. It is null until built
 * from a frame format and rate.
 */
#include "impl/CameraFrameFormat.h"

namespace web_cam_kit_impl {

CameraFrameFormat::CameraFrameFormat(const av_media_kit::VideoFrameFormat &videoFrameFormat,
                                     const av_media_kit::FrameRate &frameRate)
    : m_isNull(false), m_videoFrameFormat(videoFrameFormat), m_frameRate(frameRate)
{
}

double CameraFrameFormat::aspectRatio() const
{
    // The height check also prevents a division by zero. Converting to double first keeps the
    // fraction: 1280 x 720 gives about 1.78, not 1.
    const QSize size = m_videoFrameFormat.m_resolution;
    if (m_isNull || size.width() < 0 || size.height() <= 0)
        return 0.0;
    return double(size.width()) / size.height();
}

bool CameraFrameFormat::operator==(const CameraFrameFormat &other) const
{
    return m_isNull == other.m_isNull && m_videoFrameFormat == other.m_videoFrameFormat
           && m_frameRate == other.m_frameRate;
}

QDebug operator<<(QDebug debug, const CameraFrameFormat &format)
{
    // Restores the caller's spacing setting, which nospace() changes, when the function returns.
    QDebugStateSaver saver(debug);
    debug.nospace() << "CameraFrameFormat[" << format.m_videoFrameFormat << ", Frames per Second: " << format.m_frameRate.m_framesPerSecond << "]";
    return debug;
}

} // namespace web_cam_kit_impl
