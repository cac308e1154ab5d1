/*
 * Adds 10 ms of audio from the registered sources into 32-bit sums and writes the result as one
 * 16-bit frame. Mix settles the rate and frame size first, pulls each source through one shared
 * scratch frame, and then ends in one of three ways: silence, a plain copy or the limited sum. The
 * limiter gain carries over from frame to frame, so frames must be produced in playing order.
 * Sources are raw pointers and have to be removed before they are destroyed.
 */
#include "impl/AudioMixer.h"

#include <webrtc/modules/interface/module_common_types.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace voip_handler_impl {

namespace {

constexpr int DefaultSampleRate = 48000;
// The limiter recovers towards unity gain by this factor per frame (about 200 ms).
constexpr float LimiterRelease = 0.05f;

} // namespace

AudioMixer::AudioMixer()
    : m_sourceFrame(new webrtc::AudioFrame)
{
    // Sized once for the largest frame webrtc allows. Mix checks its frame size against the same
    // limit, so it can index the sums without growing the buffer.
    m_sum.assign(webrtc::AudioFrame::kMaxDataSizeSamples, 0);
}

AudioMixer::~AudioMixer()
{
    delete m_sourceFrame;
}

bool AudioMixer::AddSource(Source *source)
{
    // A source listed twice would be pulled twice per frame and added twice.
    if (!source || m_sources.contains(source))
        return false;
    m_sources.append(source);
    return true;
}

void AudioMixer::RemoveSource(Source *source)
{
    m_sources.removeAll(source);
}

bool AudioMixer::Mix(size_t number_of_channels, webrtc::AudioFrame *frame)
{
    const int channels = std::clamp(int(number_of_channels), 1, 2);
    int sampleRate = 0;
    for (const Source *source : m_sources)
        sampleRate = std::max(sampleRate, source->PreferredSampleRate());
    // With no sources the rate is still 0, and a rate such as 11025 Hz has no whole number of
    // samples in 10 ms.
    if (sampleRate <= 0 || sampleRate % 100 != 0 || size_t(sampleRate / 100 * channels) > webrtc::AudioFrame::kMaxDataSizeSamples)
        sampleRate = DefaultSampleRate;
    const size_t samplesPerChannel = size_t(sampleRate / 100);
    const size_t samples = samplesPerChannel * size_t(channels);

    frame->samples_per_channel_ = samplesPerChannel;
    frame->sample_rate_hz_ = sampleRate;
    frame->num_channels_ = channels;
    frame->interleaved_ = true;
    std::fill_n(m_sum.begin(), samples, 0);

    int contributing = 0;
    for (Source *source : m_sources) {
        webrtc::AudioFrame &in = *m_sourceFrame;
        // Cleared so that a source which reports normal audio but fills in nothing fails the size
        // check below.
        in.samples_per_channel_ = 0;
        in.num_channels_ = 0;
        const Source::AudioFrameInfo info = source->GetAudioFrameWithInfo(sampleRate, &in);
        if (info != Source::AudioFrameInfo::kNormal || in.samples_per_channel_ != samplesPerChannel
            || in.num_channels_ < 1 || in.num_channels_ > 2)
            continue;
        ++contributing;
        for (size_t i = 0; i < samplesPerChannel; ++i) {
            if (in.num_channels_ == channels) {
                for (int c = 0; c < channels; ++c)
                    m_sum[i * size_t(channels) + size_t(c)] += in.data_[i * size_t(channels) + size_t(c)];
            } else if (in.num_channels_ == 1) {
                for (int c = 0; c < channels; ++c)
                    m_sum[i * size_t(channels) + size_t(c)] += in.data_[i];
            } else {
                // Stereo into a mono output: the average of left and right stays within 16 bits.
                m_sum[i] += (int32_t(in.data_[2 * i]) + int32_t(in.data_[2 * i + 1])) / 2;
            }
        }
    }
    if (contributing == 0) {
        std::fill_n(frame->data_, samples, int16_t(0));
        m_limiterGain = 1.0f;
        return false;
    }

    if (contributing == 1) {
        for (size_t i = 0; i < samples; ++i)
            frame->data_[i] = int16_t(std::clamp(m_sum[i], -32768, 32767));
        m_limiterGain = 1.0f;
        return true;
    }
    int32_t peak = 0;
    for (size_t i = 0; i < samples; ++i)
        peak = std::max(peak, std::abs(m_sum[i]));
    // The gain that keeps this frame's peak in range; the gain moves from the last
    // frame's value to the new one across the frame, never above what the peak allows.
    const float needed = peak > 32767 ? 32767.0f / float(peak) : 1.0f;
    const float start = m_limiterGain;
    // Falling gain takes effect at once, rising gain slowly: a peak of 65534 needs 0.5, and from
    // there a quiet frame moves it only to 0.5 + 0.5 * 0.05 = 0.525.
    const float end = needed < start ? needed : std::min(needed, start + (1.0f - start) * LimiterRelease);
    for (size_t i = 0; i < samplesPerChannel; ++i) {
        const float t = float(i + 1) / float(samplesPerChannel);
        const float gain = std::min(needed, start + (end - start) * t);
        for (int c = 0; c < channels; ++c) {
            const size_t k = i * size_t(channels) + size_t(c);
            const float value = gain >= 1.0f ? float(m_sum[k]) : std::round(float(m_sum[k]) * gain);
            frame->data_[k] = int16_t(std::clamp(value, -32768.0f, 32767.0f));
        }
    }
    m_limiterGain = end;
    return true;
}

} // namespace voip_handler_impl
