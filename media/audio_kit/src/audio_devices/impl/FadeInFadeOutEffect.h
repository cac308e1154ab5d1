#pragma once

#include "AudioFrameFormat.h"

namespace audio_kit_impl {

// Ramps a playback block up after a gap and down before one, over the whole block.
class FadeInFadeOutEffect
{
public:
    explicit FadeInFadeOutEffect(const av_media_kit::AudioFrameFormat &audioFrameFormat);

    // Fades the block in place: in when it follows a gap (the first block too), out when
    // it is the last data before one.
    void process(void *data, int bytes, bool isLastData);

private:
    void apply(void *data, int bytes, double gain, double step);

    av_media_kit::AudioFrameFormat m_audioFrameFormat;
    bool m_fadeInPending = true;
};

} // namespace audio_kit_impl
