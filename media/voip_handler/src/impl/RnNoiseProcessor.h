#pragma once

#include "AudioFrameFormat.h"

#include <QByteArray>

struct SpeexPreprocessState_;

namespace voip_handler_impl {

// The additional denoiser after the processing module: libspeexdsp's preprocessor with
// denoising on, over 10 ms blocks of 16-bit mono at 48000 Hz (480 samples). Anything
// else is left unchanged with a warning. The state adapts over the blocks it has seen.
class RnNoiseProcessor
{
public:
    static constexpr int FrameSize = 480;

    RnNoiseProcessor();
    ~RnNoiseProcessor();
    RnNoiseProcessor(const RnNoiseProcessor &) = delete;
    RnNoiseProcessor &operator=(const RnNoiseProcessor &) = delete;

    // Denoises one block in place.
    void process(QByteArray *pcm, const av_media_kit::AudioFrameFormat &format);

private:
    SpeexPreprocessState_ *m_state = nullptr;
};

} // namespace voip_handler_impl
