/*
 * A plain value whose equality covers all fields, the null flag included, so a default object
 * differs from one built from empty strings and zeros.
 */
#include "AudioFileMetadata.h"

namespace av_media_kit {

// Clears the null flag whatever the arguments are; nothing is checked here.
AudioFileMetadata::AudioFileMetadata(const QString &url, const QString &formatName,
                                     const AudioFrameFormat &audioFrameFormat, double timebase, qint64 durationMs)
    : m_isNull(false), m_url(url), m_formatName(formatName), m_audioFrameFormat(audioFrameFormat),
      m_timebase(timebase), m_durationMs(durationMs)
{
}

bool AudioFileMetadata::operator==(const AudioFileMetadata &other) const
{
    return m_isNull == other.m_isNull && m_url == other.m_url && m_formatName == other.m_formatName
           && m_audioFrameFormat == other.m_audioFrameFormat && m_timebase == other.m_timebase
           && m_durationMs == other.m_durationMs;
}

} // namespace av_media_kit
