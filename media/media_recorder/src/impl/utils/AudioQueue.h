#pragma once

#include "AudioFrameFormat.h"
#include "MediaFramePtr.h"
#include "impl/utils/MAudioFifo.h"

struct SwrContext;

namespace media_recorder {
class AudioFrame;
}

namespace media_recorder::media_recorder_impl {

// Samples of any length in, frames of the encoder's size out: resamples from the input
// format to the output format into a FIFO.
class AudioQueue
{
public:
    AudioQueue(const av_media_kit::AudioFrameFormat &inputFormat, const av_media_kit::AudioFrameFormat &outputFormat);
    AudioQueue(const AudioQueue &) = delete;
    AudioQueue &operator=(const AudioQueue &) = delete;
    ~AudioQueue();

    bool isValid() const { return m_isValid; }
    bool hasResampler() const { return m_resampler != nullptr; }
    void enqueueAudioFrame(const AudioFrame &frame);
    // Moves the samples the resampler still holds into the FIFO.
    void flushResampler();
    // The first `count` samples per channel; null when fewer are held.
    MediaFramePtr takeFrame(int count);
    // The samples held (at most `count`) followed by silence up to `count`; null when none
    // are held.
    MediaFramePtr takePaddedFrame(int count);
    int readySamplesCount() const;
    int bytesForSamples(int count) const;

private:
    av_media_kit::AudioFrameFormat m_inputFormat;
    av_media_kit::AudioFrameFormat m_outputFormat;
    MAudioFifo m_fifo;
    SwrContext *m_resampler = nullptr;
    bool m_isValid = false;
};

} // namespace media_recorder::media_recorder_impl
