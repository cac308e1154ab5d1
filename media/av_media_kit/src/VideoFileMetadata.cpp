/*
 * Holds the properties of a video stream and derives its displayed size. m_resolution stays as
 * passed in; only resolution() applies the transform, so code reading the field gets the unrotated
 * size.
 */
#include "VideoFileMetadata.h"

namespace av_media_kit {

VideoFileMetadata::VideoFileMetadata(const QString &url, const QString &formatName, const QSize &resolution,
                                     const FrameRate &frameRate, const Transform &transform, double timebase,
                                     qint64 durationMs)
    : m_isNull(false), m_url(url), m_formatName(formatName), m_resolution(resolution), m_frameRate(frameRate),
      m_transform(transform), m_timebase(timebase), m_durationMs(durationMs)
{
}

QSize VideoFileMetadata::resolution() const
{
    // 1920x1080 with Rotate90 becomes 1080x1920; mirroring or a half turn leaves the size alone.
    if (!m_transform.isNull()
        && (m_transform.m_rotateAngle == Transform::Rotate90 || m_transform.m_rotateAngle == Transform::Rotate270))
        return m_resolution.transposed();
    return m_resolution;
}

bool VideoFileMetadata::operator==(const VideoFileMetadata &other) const
{
    // Compares the stored size, not the displayed one, and the time base exactly, while the frames
    // per second are compared fuzzily.
    return m_isNull == other.m_isNull && m_url == other.m_url && m_formatName == other.m_formatName
           && m_resolution == other.m_resolution && m_frameRate == other.m_frameRate
           && m_transform == other.m_transform && m_timebase == other.m_timebase
           && m_durationMs == other.m_durationMs;
}

} // namespace av_media_kit
