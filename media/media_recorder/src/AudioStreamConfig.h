#pragma once

#include "AudioFrameFormat.h"
#include "StreamConfig.h"

namespace media_recorder {

// An audio stream: frames arrive in the input format and are converted to the output
// format the encoder is opened with. Bitrate in kbit/s.
class AudioStreamConfig : public StreamConfig
{
public:
    AudioStreamConfig(int codecId, const av_media_kit::AudioFrameFormat &inputFormat,
                      const av_media_kit::AudioFrameFormat &outputFormat, int bitrate);

    StreamConfig *clone() const override;
    // A codec, two valid formats and a positive bitrate.
    bool isValid() const override;

    av_media_kit::AudioFrameFormat inputFormat() const { return m_inputFormat; }
    av_media_kit::AudioFrameFormat outputFormat() const { return m_outputFormat; }
    int bitrate() const { return m_bitrate; }

private:
    av_media_kit::AudioFrameFormat m_inputFormat;
    av_media_kit::AudioFrameFormat m_outputFormat;
    int m_bitrate;
};

} // namespace media_recorder
