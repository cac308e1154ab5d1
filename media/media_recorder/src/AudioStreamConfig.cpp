/*
 * Holds the settings of one audio stream, leaving the codec id to the base class.
 */
#include "AudioStreamConfig.h"

namespace media_recorder {

AudioStreamConfig::AudioStreamConfig(int codecId, const av_media_kit::AudioFrameFormat &inputFormat,
                                     const av_media_kit::AudioFrameFormat &outputFormat, int bitrate)
    : StreamConfig(codecId)
    , m_inputFormat(inputFormat)
    , m_outputFormat(outputFormat)
    , m_bitrate(bitrate)
{
}

// Copies the full derived object through a base pointer; the caller owns the result.
StreamConfig *AudioStreamConfig::clone() const
{
    return new AudioStreamConfig(*this);
}

bool AudioStreamConfig::isValid() const
{
    // Checks the fields only, not whether the codec accepts the output format.
    return codecId() != 0 && m_inputFormat.isValid() && m_outputFormat.isValid() && m_bitrate > 0;
}

} // namespace media_recorder
