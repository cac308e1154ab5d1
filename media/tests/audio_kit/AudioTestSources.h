/*
 * Supplies two frame sources for tests, one that can be read forever and one that has nothing to
 * give. Both report the format they were built with. The tone source remembers its position, so
 * successive frames form one continuous sine.
 */
#pragma once

#include "AudioSignals.h"

#include "audio_devices/AudioFrameSource.h"

#include <atomic>

namespace audio_kit_test {

// An endless sine of 10 ms frames; counts the frames taken.
class ToneFrameSource : public AudioFrameSource
{
public:
    ToneFrameSource(const av_media_kit::AudioFrameFormat &format, double frequencyHz, double amplitude)
        : m_format(format)
        , m_frequencyHz(frequencyHz)
        , m_amplitude(amplitude)
    {
    }

    bool hasAudioFrame() const override { return true; }
    av_media_kit::AudioFrame nextAudioFrame() override
    {
        // Rounded down where the rate does not divide by 100: 22050 Hz gives 220 frames.
        const int frames = m_format.m_sampleRate / 100;
        const av_media_kit::AudioFrame frame = sineFrame(m_format, m_frequencyHz, m_amplitude, frames, m_next);
        // Moves on by exactly the frames made, so the next frame continues the phase.
        m_next += frames;
        ++m_taken;
        return frame;
    }
    av_media_kit::AudioFrameFormat audioFrameFormat() const override { return m_format; }

    int taken() const { return m_taken; }

private:
    av_media_kit::AudioFrameFormat m_format;
    double m_frequencyHz;
    double m_amplitude;
    qint64 m_next = 0;
    // Atomic so that a test can read the count while another thread takes frames. The position
    // m_next is not, so frames must be taken by one thread at a time.
    std::atomic<int> m_taken{0};
};

// A source with nothing to give, of a format that may be invalid.
class EmptyFrameSource : public AudioFrameSource
{
public:
    explicit EmptyFrameSource(const av_media_kit::AudioFrameFormat &format)
        : m_format(format)
    {
    }

    bool hasAudioFrame() const override { return false; }
    // Hands back a default-constructed frame, which the resampler treats as null.
    av_media_kit::AudioFrame nextAudioFrame() override { return {}; }
    av_media_kit::AudioFrameFormat audioFrameFormat() const override { return m_format; }

private:
    av_media_kit::AudioFrameFormat m_format;
};

} // namespace audio_kit_test
