#pragma once

#include "AudioFrameFormat.h"
#include "AudioProcessingOptions.h"

#include <QByteArray>

#include <memory>

namespace webrtc {
class AudioFrame;
class AudioProcessing;
} // namespace webrtc

// The audio processing module that cleans captured voice: acoustic echo cancellation
// (extended filter, delay-agnostic), high-pass filter, noise suppression and adaptive
// digital gain control with a limiter, over webrtc-audio-processing. Every stream is set
// up for 48000 Hz (capture mono, reverse stereo) at construction, so that the first
// reverse frame may come before the first capture frame. Works on 10 ms blocks of
// interleaved 16-bit samples in place. One thread at a time.
class AudioProcessingModule
{
public:
    explicit AudioProcessingModule(const AudioProcessingOptions &options);
    ~AudioProcessingModule();
    AudioProcessingModule(const AudioProcessingModule &) = delete;
    AudioProcessingModule &operator=(const AudioProcessingModule &) = delete;

    // Switches the parts as the options say; the state of the module is kept.
    void applyConfig(const AudioProcessingOptions &options);
    // How long a far-end frame takes from the reverse stream to the loudspeaker and back
    // into the microphone; given to the echo canceller before every capture block. The
    // canceller refuses a block without one, and its filter (128 ms) reaches a longer echo
    // path only through it.
    void setStreamDelayMs(int delayMs);
    int streamDelayMs() const { return m_streamDelayMs; }

    // 10 ms of `format` (Int16) in `pcm`, processed in place. Returns the module's code:
    // 0 on success; on any error `pcm` is left unchanged: kBadParameterError (-6) for a
    // sample format other than Int16, kBadSampleRateError (-7) for a rate that has no
    // 10 ms block, kBadNumberChannelsError (-9) beyond stereo, kBadDataLengthError (-8)
    // for a block of another length.
    int processStream(QByteArray *pcm, const av_media_kit::AudioFrameFormat &format);
    // The same for a block of the far-end signal, the echo canceller's reference.
    int processReverseStream(QByteArray *pcm, const av_media_kit::AudioFrameFormat &format);

    // Noise suppression levels are 0 (Low) to 3 (VeryHigh); others are clamped.
    static int clampedNoiseSuppressionLevel(int level);
    // The maximum gain of the gain controller, in dB, within what the module takes.
    static int clampedMaxGainDb(int maxGainDb);

    // The module itself, for inspection.
    webrtc::AudioProcessing *audioProcessing() const { return m_audioProcessing.get(); }

private:
    int process(QByteArray *pcm, const av_media_kit::AudioFrameFormat &format, bool isReverse);

    std::unique_ptr<webrtc::AudioProcessing> m_audioProcessing;
    // One block buffer for both directions, so no block allocates.
    std::unique_ptr<webrtc::AudioFrame> m_block;
    int m_streamDelayMs = 0;
};
